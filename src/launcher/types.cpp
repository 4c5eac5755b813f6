/*
 * Registers the render types, then fills the module "launcher" with the types of each launcher
 * folder. A new folder needs its own call inside the lambda.
 */
#include "launcher/types.h"

#include "base/module.h"
#include "launcher/boot/types.h"
#include "launcher/channel/types.h"
#include "launcher/hotload/types.h"
#include "launcher/screens/types.h"
#include "render/types.h"

namespace ovix::launcher {

void registerTypes() {
    render::registerTypes();
    base::Module::once("launcher", [](base::Module& module) {
        // One line a folder.
        registerChannelTypes(module);
        registerScreensTypes(module);
        registerBootTypes(module);
        registerHotloadTypes(module);
    });
}

}  // namespace ovix::launcher
