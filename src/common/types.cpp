#include "common/types.h"

#include "base/module.h"
#include "host/types.h"

namespace ovix::common {

void registerTypes() {
    host::registerTypes();
    base::Module::once("common", []([[maybe_unused]] base::Module& module) {
        // One line a folder.
    });
}

}  // namespace ovix::common
