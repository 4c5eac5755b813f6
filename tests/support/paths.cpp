#include "support/paths.h"

#include <cstdlib>

namespace support {

base::Path sourceFolder() { return OVIX_SOURCE_DIR; }
base::Path buildFolder() { return OVIX_BINARY_DIR; }
base::Path loadableModule(std::string_view name) {
    return buildFolder() / "lib/loadable" / (std::string(name) + ".so");
}

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "ovix-XXXXXX";
    if (!mkdtemp(name.data())) throw base::IoError("Cannot make a folder like " + name);
    _path = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace support
