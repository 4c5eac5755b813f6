/*
 * Registers the render pipeline's types with a module in one call, in two groups: camera and
 * pipeline settings first, then lights, shadows and the extra passes. The types are handed over as
 * template arguments, so the headers that define them are included here.
 */
#include "render/pipeline/types.h"

#include "base/type_builder.h"
#include "render/pipeline/extend_depth_and_normal_obj.h"
#include "render/pipeline/face_rembrandt_extra_shadow_obj.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/korvane_pipeline_update.h"
#include "render/pipeline/kvp_additional_light_data.h"
#include "render/pipeline/light_auto_rote.h"
#include "render/pipeline/lights_data.h"
#include "render/pipeline/mesh_receive_shadows.h"
#include "render/pipeline/motion_vector_object.h"
#include "render/pipeline/need_grab_texture.h"
#include "render/pipeline/shadow_settings.h"

namespace ovix::render {

void registerPipelineTypes(base::Module& module) {
    // A new pipeline type needs its name in one of these two lists and its header above.
    module.add<KorvaneAdditionalCameraData, LightAutoRote, KorvanePipelineAsset, KorvanePipelineUpdate, NeedGrabTexture,
               KVPipelineSettings, BasicData, CameraCloseRangeDiscardPixel, CameraSetting, FrameSkipData>();
    // Lights, shadows and the extra passes.
    module.add<LightsData, MeshReceiveShadows, KVPAdditionalLightData, ShadowSettings, RenderExtraObjects,
               ExtendDepthAndNormalObj, FaceRembrandtExtraShadowObj, MotionVectorObject>();
}

}  // namespace ovix::render
