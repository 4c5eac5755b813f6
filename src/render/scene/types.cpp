#include "render/scene/types.h"

#include "base/type_builder.h"
#include "render/pipeline/ray_test_discard_manager.h"
#include "render/scene/gradient_color.h"
#include "render/scene/model_discard.h"
#include "render/scene/model_dissolve.h"
#include "render/scene/model_highlighting.h"
#include "render/scene/show_vanish_obj.h"

namespace ovix::render {

void registerSceneTypes(base::Module& module) {
    // Material animations.
    module.add<MaterialAnimBase, ModelDiscard, ObjectsDiscard, ActorModelDiscard, ModelDissolve, ActorModelDissolve,
               ShowVanishObj, RayTestDiscardRefObj>();
    module.add<ModelHighlighting, ModelHighlighting::FlashingData, ModelHighlighting::AlwaysData, GradientColorCycle,
               VelmirEffect, GradientColor>();
}

}  // namespace ovix::render
