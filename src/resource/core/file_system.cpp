#include "resource/core/file_system.h"

namespace ovix::resource {

void AbstractFileSystem::Complete() {
    if (!std::exchange(_loaded, true)) _callbacks.run(shared_from_this());
}

bool OrdinaryFileSystem::Exists(std::string_view filename) { return base::isFile(_rootPath / filename); }

std::unique_ptr<base::Stream> OrdinaryFileSystem::OpenRead(std::string_view filename) {
    return std::make_unique<base::FileStream>(_rootPath / filename);
}

std::optional<base::Bytes> OrdinaryFileSystem::ReadAllBytes(std::string_view filename) {
    return base::readFile(_rootPath / filename);
}

}  // namespace ovix::resource
