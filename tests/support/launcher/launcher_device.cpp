/*
 * Registers the launcher's types and copies its built-in screens, subfolders included, from the
 * source tree into the device's package.
 */
#include "support/launcher/launcher_device.h"

#include <filesystem>

#include "launcher/types.h"

namespace support {

void installLauncher(const Device& device) {
    ovix::launcher::registerTypes();
    std::filesystem::copy(sourceFolder() / "src/launcher/screens/builtin", device.builtinFolder(),
                          std::filesystem::copy_options::recursive);
}

}  // namespace support
