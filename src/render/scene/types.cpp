/*
 * Hands the scene folder's types to the type module in one call, grouped by purpose: material
 * animations, particle effects, water, props and debug displays. It keeps no state of its own; the
 * module passed in receives everything. The long include list is needed because each type must be
 * declared before it can be named in a list.
 */
#include "render/scene/types.h"

#include "render/pipeline/ray_test_discard_manager.h"
#include "render/scene/bottled_water.h"
#include "render/scene/do_water_wave.h"
#include "render/scene/effect_setter_ex.h"
#include "render/scene/floating_obj.h"
#include "render/scene/gradient_color.h"
#include "render/scene/image_flash_effects.h"
#include "render/scene/mirror_logic.h"
#include "render/scene/model_discard.h"
#include "render/scene/model_dissolve.h"
#include "render/scene/model_highlighting.h"
#include "render/scene/scene_props_instance_data_to_shader.h"
#include "render/scene/show_fps.h"
#include "render/scene/show_model_uv.h"
#include "render/scene/show_vanish_obj.h"
#include "render/scene/simple_object_data_to_shader.h"
#include "render/scene/terrain_trees_data.h"
#include "render/scene/texture_handle_renderer.h"
#include "render/scene/the_water_prober.h"
#include "render/scene/tool_for_baked_obj.h"
#include "render/scene/water_logic.h"

#include "base/type_builder.h"

namespace ovix::render {

// The module receives just the types named in these lists, so a new scene type needs both its
// include above and an entry in the fitting group.
void registerSceneTypes(base::Module& module) {
    // Material animations.
    module.add<MaterialAnimBase, ModelDiscard, ObjectsDiscard, ActorModelDiscard, ModelDissolve, ActorModelDissolve,
               ShowVanishObj, RayTestDiscardRefObj>();
    // Nested types such as FlashingData get their own entries, since naming the outer class does
    // not name them.
    module.add<ModelHighlighting, ModelHighlighting::FlashingData, ModelHighlighting::AlwaysData, GradientColorCycle,
               VelmirEffect, GradientColor>();
    // Particle effects.
    module.add<particle::EffectSetterEx, particle::EffectObject, particle::DataBase, particle::Normal,
               particle::Fresnel, particle::DissovleEdge, ImageFlashEffect, ::BlackWhiteFlash, ::FlashChange>();
    // Water and reflections.
    module.add<WaterLogic, TheWaterProber, DoWaterWave, MirrorLogic>();
    // Props.
    module.add<BottledWater, BottledWater::ChangeColorData, FloatingObj, ScenePropsInstanceDataToShader,
               SimpleObjectDataToShader, ToolForBakedObj, TerrainTreesData, TerrainTools>();
    // Debug displays and the bake tool.
    module.add<ShowFPS, ShowModelUV, TextureHandleRenderer>();
}

}  // namespace ovix::render
