// The sample game's second script module, which the main module starts through the launcher's script adapter.

#include "base/module.h"
#include "base/type_builder.h"
#include "common/core/loger.h"
#include "host/modules/native_module.h"

#ifndef OVIX_SAMPLE_HOTFIX_GREETING
#define OVIX_SAMPLE_HOTFIX_GREETING "sample hotfix: Start"
#endif

namespace Hotfix {

/// The entry of the second module: "Start" once, the other three once a frame while the main module drives them.
class Init {
public:
    static void Start() { Loger::Log(OVIX_SAMPLE_HOTFIX_GREETING); }
    static void Update() { ++frames(); }
    static void LateUpdate() {}
    static void fixedUpdate() {}
    static int& frames() {
        static int count = 0;
        return count;
    }

    static void describe(base::TypeBuilder<Init>& type) {
        type.method("Start", &Init::Start);
        type.method("Update", &Init::Update);
        type.method("LateUpdate", &Init::LateUpdate);
        type.method("fixedUpdate", &Init::fixedUpdate);
    }
};

}  // namespace Hotfix

extern "C" int ovixModuleEntry(int hostInterfaceVersion, base::Module& registry) {
    if (hostInterfaceVersion != host::modules::moduleInterfaceVersion) return host::modules::moduleInterfaceVersion;
    registry.add<Hotfix::Init>();
    return host::modules::moduleInterfaceVersion;
}
