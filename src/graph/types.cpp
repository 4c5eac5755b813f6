#include "graph/types.h"

#include "base/module.h"
#include "resource/types.h"

namespace ovix::graph {

void registerTypes() {
    resource::registerTypes();
    base::Module::once("graph", []([[maybe_unused]] base::Module& module) {
        // One line a folder.
    });
}

}  // namespace ovix::graph
