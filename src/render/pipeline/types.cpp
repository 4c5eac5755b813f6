#include "render/pipeline/types.h"

#include "base/type_builder.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/korvane_pipeline_update.h"
#include "render/pipeline/light_auto_rote.h"
#include "render/pipeline/need_grab_texture.h"

namespace ovix::render {

void registerPipelineTypes(base::Module& module) {
    module.add<KorvaneAdditionalCameraData, LightAutoRote, KorvanePipelineAsset, KorvanePipelineUpdate, NeedGrabTexture,
               LightingAndFXEffectsManager, PostProcess, BasicEffects, KVPipelineSettings, BasicData,
               CameraCloseRangeDiscardPixel, CameraSetting, FrameSkipData>();
}

}  // namespace ovix::render
