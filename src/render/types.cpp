#include "render/types.h"

#include "base/module.h"
#include "resource/types.h"

namespace ovix::render {

void registerTypes() {
    resource::registerTypes();
    base::Module::once("render", []([[maybe_unused]] base::Module& module) {
        // One line a folder.
    });
}

}  // namespace ovix::render
