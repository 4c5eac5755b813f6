#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "host/app/routine.h"
#include "host/scene/behaviour.h"
#include "host/ui/controls.h"

namespace base {
class Module;
}

namespace ovix::extras {

/// Where the developer's version picker fetches tools, and what it trusts. Empty until the build's settings fill them.
struct DeveloperSettings {
    static inline std::string localContentServer;  ///< The local network's, ending in "/local/".
    static inline std::string testContentServer;   ///< The test server's, ending in "/server/".
    /// The SHA-256 of the one tool module that may be loaded, in hex; none loads while it is empty.
    static inline std::string trustedToolDigest;
};

/// The version picker of the developer scene: it remembers the code and resource versions typed in, downloads that
/// code version's tool module, checks it against the trusted digest and starts the battle-replay tool from it. A
/// damaged or untrusted download loads nothing. Main thread.
class VerionItem : public host::Behaviour {
public:
    host::Ref<host::ui::InputField> codeV;
    host::Ref<host::ui::InputField> resV;
    host::Ref<host::ui::Button> loadBtn;

    /// The most that the tool file inside a downloaded archive may hold: a module with room to spare. A larger one is
    /// refused before it is unpacked.
    static constexpr std::int64_t ToolFileLimit = 64 * 1024 * 1024;

    /// The module inside a downloaded tool file: after a leading string, the concatenated bytes of length-prefixed
    /// records. None for a file whose lengths are negative or pass its end.
    static std::optional<base::Bytes> readToolModule(base::ByteSpan file);

    static void describe(base::TypeBuilder<VerionItem>& type);

protected:
    void onCreate() override;

private:
    void load();
    static host::Routine doLoad(host::Ref<VerionItem> self, std::string version);
    void startTool(const base::Module& tool);
};

}  // namespace ovix::extras
