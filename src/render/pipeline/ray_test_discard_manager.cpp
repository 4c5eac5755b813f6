#include "render/pipeline/ray_test_discard_manager.h"

#include "render/pipeline/korvane_additional_camera_data.h"

namespace ovix::render {

RayTestDiscardManager& RayTestDiscardManager::Instance() {
    static RayTestDiscardManager instance;
    return instance;
}

void RayTestDiscardManager::Run(KorvaneAdditionalCameraData& pCameraData) {
    using Usage = KorvaneAdditionalCameraData::CameraUsageEnum;
    if (pCameraData.CameraUsage() != Usage::None && pCameraData.CameraUsage() != Usage::Reflection) return;
    // No reference object registers yet: the material animations bring them.
}

}  // namespace ovix::render
