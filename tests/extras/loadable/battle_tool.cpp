// The developer's battle tool for the tests: a component named as the picker expects, which logs when it starts.

#include "base/module.h"
#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/modules/native_module.h"
#include "host/scene/behaviour.h"

class BattleLoader : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<BattleLoader>& type) { type.extends<host::Behaviour>(); }

protected:
    void onCreate() override { host::logInfo("battle tool: started"); }
};

extern "C" int ovixModuleEntry(int, base::Module& registry) {
    registry.add<BattleLoader>();
    return host::modules::moduleInterfaceVersion;
}
