#pragma once

#include <string>

// Text reports of the device and the game's versions, for testers. Main thread.
namespace ovix::extras::DebugUtil {

/// The device, its memory and the game's versions, a line each.
std::string getSystemInfo();
/// The GPU's format support, the application's folders and the game's versions, a line each.
std::string getExtendSystemInfo();

}  // namespace ovix::extras::DebugUtil
