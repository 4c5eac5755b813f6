/*
 * Registers the host types first, then the core, ids and pool types, in that order, under the
 * module name "common".
 */
#include "common/types.h"

#include "base/module.h"
#include "common/core/types.h"
#include "common/ids/types.h"
#include "common/pool/types.h"
#include "host/types.h"

namespace ovix::common {

void registerTypes() {
    host::registerTypes();
    base::Module::once("common", [](base::Module& module) {
        registerCoreTypes(module);
        registerIdsTypes(module);
        registerPoolTypes(module);
    });
}

}  // namespace ovix::common
