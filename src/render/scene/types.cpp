#include "render/scene/types.h"

#include "base/type_builder.h"
#include "render/scene/bottled_water.h"
#include "render/scene/do_water_wave.h"
#include "render/scene/floating_obj.h"
#include "render/scene/mirror_logic.h"
#include "render/scene/scene_props_instance_data_to_shader.h"
#include "render/scene/show_fps.h"
#include "render/scene/show_model_uv.h"
#include "render/scene/simple_object_data_to_shader.h"
#include "render/scene/terrain_trees_data.h"
#include "render/scene/texture_handle_renderer.h"
#include "render/scene/the_water_prober.h"
#include "render/scene/tool_for_baked_obj.h"
#include "render/scene/water_logic.h"

namespace ovix::render {

void registerSceneTypes(base::Module& module) {
    // Water and reflections.
    module.add<WaterLogic, TheWaterProber, DoWaterWave, MirrorLogic>();
    // Props.
    module.add<BottledWater, BottledWater::ChangeColorData, FloatingObj, ScenePropsInstanceDataToShader,
               SimpleObjectDataToShader, ToolForBakedObj, TerrainTreesData, TerrainTools>();
    // Debug displays and the bake tool.
    module.add<ShowFPS, ShowModelUV, TextureHandleRenderer>();
}

}  // namespace ovix::render
