#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

namespace base {
class Module;
}

namespace host::modules {

/// What the host and a module agree on. A module whose entry answers another version is refused.
inline constexpr int moduleInterfaceVersion = 1;

/// The one function that a module exports, with C linkage under the name `moduleEntryName`. It receives the interface
/// version of the host and a registry of its own, fills the registry with its described classes, and answers
/// `moduleInterfaceVersion`, or another number when it was built for another host.
using ModuleEntry = int (*)(int hostInterfaceVersion, base::Module& registry);
inline constexpr const char* moduleEntryName = "ovixModuleEntry";

/// Loads native code from bytes that the caller has already checked: they go to a sealed anonymous file, which is
/// loaded from its descriptor, so no other process and no later write can swap them. The code and the descriptor stay
/// for the rest of the process, because the delegates and objects that a module hands out outlive any unload. It runs
/// the module's static initialisers, and then its entry. Returns the registry that the entry filled, named `name`.
/// Throws FormatError for bytes that are no loadable object or lack the entry, InvalidOperationError for an interface
/// version that does not match, and IoError when the system refuses the file. Main thread.
base::Module& loadNativeModule(std::string_view name, base::ByteSpan bytes);

}  // namespace host::modules
