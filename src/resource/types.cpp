#include "resource/types.h"

#include "base/module.h"
#include "common/types.h"

namespace ovix::resource {

void registerTypes() {
    common::registerTypes();
    base::Module::once("resource", []([[maybe_unused]] base::Module& module) {
        // One line a folder.
    });
}

}  // namespace ovix::resource
