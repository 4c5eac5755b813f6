/*
 * Registers the common library's types first, then fills the "resource" module from the core
 * folder and the tools folder, in that order.
 */
#include "resource/types.h"

#include "base/module.h"
#include "common/types.h"
#include "resource/core/types.h"
#include "resource/tools/types.h"

namespace ovix::resource {

void registerTypes() {
    common::registerTypes();
    base::Module::once("resource", [](base::Module& module) {
        // One line a folder.
        registerCoreTypes(module);
        registerToolsTypes(module);
    });
}

}  // namespace ovix::resource
