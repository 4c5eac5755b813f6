// A main hot-update module for the tests: its static initialiser logs, and its entry sets both start-up delegates.

#include "base/module.h"
#include "base/type_builder.h"
#include "common/bridge/game_callbacks.h"
#include "host/app/log.h"
#include "host/modules/native_module.h"

namespace {

struct Announce {
    Announce() { host::logInfo("hot module: static initialiser"); }
} announce;

}  // namespace

namespace ovix::hot::Enterance {

class HotEnterance {
public:
    static void init() {
        host::logInfo("hot module: entry");
        HotBridge::IGameIniter::startInit = [] { host::logInfo("hot module: startInit"); };
        HotBridge::IGameIniter::enterGame = [](HotBridge::IGameIniter::ProgressCallback onProgress) {
            host::logInfo("hot module: enterGame");
            onProgress(0.29f, false);
        };
    }
    static void describe(base::TypeBuilder<HotEnterance>& type) { type.method("init", &HotEnterance::init); }
};

}  // namespace ovix::hot::Enterance

extern "C" int ovixModuleEntry(int, base::Module& registry) {
    registry.add<ovix::hot::Enterance::HotEnterance>();
    return host::modules::moduleInterfaceVersion;
}
