/*
 * Registers the resource types first, then the render types folder by folder inside a module named
 * "render", whose body is passed to a once-only helper.
 */
#include "render/types.h"

#include "base/module.h"
#include "render/character/types.h"
#include "render/effects/types.h"
#include "render/pipeline/types.h"
#include "render/scene/types.h"
#include "resource/types.h"

namespace ovix::render {

void registerTypes() {
    resource::registerTypes();
    base::Module::once("render", [](base::Module& module) {
        // One line a folder.
        registerPipelineTypes(module);
        registerEffectsTypes(module);
        registerCharacterTypes(module);
        registerSceneTypes(module);
    });
}

}  // namespace ovix::render
