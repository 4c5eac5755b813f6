#pragma once

#include <string>

#include "base/immortal.h"

namespace Game {

/// Switches for development builds. Main thread.
class GlobalGameConfig {
public:
    /// Lets the launcher take code and resources from a debug server in place of the content server.
    struct DirectLoadHotCfg {
        // All on the debug server "http://debug.ovix.invalid". Whole literals: GCC 12 warns falsely of the sums.
        /// The second hot-update module.
        std::string debug_hotfix_dll_url = "http://debug.ovix.invalid/client/dll/Hotfix.dll.bytes";
        bool useDebugHotDll = false;

        /// The main hot-update module.
        bool useDebugMainHotDll = false;
        std::string debug_hotmain_dll_url_base = "http://debug.ovix.invalid/client/dll/";

        /// The content.
        bool useDebugRes = false;
        std::string debug_hotres_url = "http://debug.ovix.invalid/client";
    };

    static DirectLoadHotCfg& debugHotCfg() {
        static base::Immortal<DirectLoadHotCfg> _debugHotCfg;
        return *_debugHotCfg;
    }
};

}  // namespace Game
