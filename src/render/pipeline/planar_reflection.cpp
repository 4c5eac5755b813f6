#include "render/pipeline/planar_reflection.h"

#include "render/pipeline/korvane_additional_camera_data.h"

namespace ovix::render {

void PlanarReflection::RunAllReflectionObjs(KorvaneAdditionalCameraData& /*pInCameraData*/,
                                            host::gfx::RenderContext& /*pContext*/,
                                            const KVPipelineSettings& /*settings*/, const RenderFuc& /*pRenderFuc*/) {
    // No reflecting surface registers yet: the water surface brings them.
}

}  // namespace ovix::render
