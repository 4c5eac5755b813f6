#include "launcher/types.h"

#include "base/module.h"
#include "render/types.h"

namespace ovix::launcher {

void registerTypes() {
    render::registerTypes();
    base::Module::once("launcher", []([[maybe_unused]] base::Module& module) {
        // One line a folder.
    });
}

}  // namespace ovix::launcher
