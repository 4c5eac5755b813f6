#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/delegate.h"
#include "host/modules/module_digests.h"

namespace GameRuntime {

/// Where the signed list of the module digests lives, and how it is read: from the resource package, or from beside
/// a module downloaded for development, and always under the application's public key. Main thread.
class ModuleCheck {
public:
    /// The list in the resource package; its signature lies beside it with ".sig" added.
    static constexpr const char* digestListPath = "Assets/data/code/module_digests.txt";
    /// Its file name beside a module on a development server.
    static constexpr const char* digestListFile = "module_digests.txt";
    /// The application setting that holds the public key, in PEM.
    static constexpr const char* publicKeySetting = "moduleKey";

    using Callback = base::Delegate<void(std::optional<host::modules::ModuleDigestList> digests, std::string error)>;

    /// Loads the list and its signature from the resource package and checks them.
    static void loadPackaged(Callback cb);
    /// Downloads both from `folderUrl` and checks them.
    static void download(const std::string& folderUrl, Callback cb);
    static std::optional<host::modules::ModuleDigestList> verify(const std::optional<base::Bytes>& list,
                                                                 const std::optional<base::Bytes>& signature,
                                                                 std::string& error);
};

}  // namespace GameRuntime
