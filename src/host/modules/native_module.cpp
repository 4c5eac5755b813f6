#include "host/modules/native_module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/error.h"
#include "base/format.h"
#include "base/module.h"

namespace host::modules {
namespace {

std::string systemError(std::string_view what) { return base::format("{0}: {1}", what, std::strerror(errno)); }

/// A sealed anonymous file with the bytes. Never closed: the loader knows the code by its path, and a number that came
/// free could be handed to the next module, which would then be taken for this one.
int sealedFile(std::string_view name, base::ByteSpan bytes) {
    const int fd = memfd_create(std::string(name).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) throw base::IoError(systemError("memfd_create"));
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            const std::string error = systemError(base::format("write of module {0}", name));
            ::close(fd);
            throw base::IoError(error);
        }
        written += static_cast<std::size_t>(count);
    }
    if (fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        const std::string error = systemError(base::format("sealing of module {0}", name));
        ::close(fd);
        throw base::IoError(error);
    }
    return fd;
}

}  // namespace

base::Module& loadNativeModule(std::string_view name, base::ByteSpan bytes) {
    if (bytes.empty()) throw base::FormatError(base::format("module {0} is empty", name));
    const int fd = sealedFile(name, bytes);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Never closed once loaded: see above. Local binding keeps two modules' own symbols apart.
    void* const library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        const std::string why = error ? error : "?";
        ::close(fd);  // Nothing was loaded from it, so its number may go to the next module.
        throw base::FormatError(base::format("module {0} cannot be loaded: {1}", name, why));
    }
    const auto entry = reinterpret_cast<ModuleEntry>(dlsym(library, moduleEntryName));
    if (!entry) throw base::FormatError(base::format("module {0} has no entry {1}", name, moduleEntryName));
    base::Module& registry = base::Module::create(std::string(name));
    const int answered = entry(moduleInterfaceVersion, registry);
    if (answered != moduleInterfaceVersion)
        throw base::InvalidOperationError(
            base::format("module {0} was built for interface {1}, not {2}", name, answered, moduleInterfaceVersion));
    return registry;
}

}  // namespace host::modules
