#include "extras/types.h"

#include "base/module.h"
#include "launcher/types.h"

namespace ovix::extras {

void registerTypes() {
    launcher::registerTypes();
    base::Module::once("extras", []([[maybe_unused]] base::Module& module) {
        // One line a folder.
    });
}

}  // namespace ovix::extras
