#pragma once

#include "support/device.h"

namespace support {

/// Makes the launcher's classes known by name and puts its own built-in resources, the loading screens and their
/// texts, into the device's application package, as a packed application has them.
void installLauncher(const Device& device);

}  // namespace support
