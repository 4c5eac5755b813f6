/*
 * Registers the launcher's types first, then hands the "extras" module to a callback that calls
 * one register function for each folder.
 */
#include "extras/types.h"

#include "base/module.h"
#include "extras/debug/types.h"
#include "extras/grass/types.h"
#include "extras/ui/types.h"
#include "launcher/types.h"

namespace ovix::extras {

void registerTypes() {
    launcher::registerTypes();
    base::Module::once("extras", [](base::Module& module) {
        // One line a folder.
        registerDebugTypes(module);
        registerGrassTypes(module);
        registerUiTypes(module);
    });
}

}  // namespace ovix::extras
