#include "render/pipeline/types.h"

#include "base/type_builder.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/light_auto_rote.h"

namespace ovix::render {

void registerPipelineTypes(base::Module& module) { module.add<KorvaneAdditionalCameraData, LightAutoRote>(); }

}  // namespace ovix::render
