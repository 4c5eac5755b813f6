/*
 * Keeps a process-wide map of the cameras that rendered lately and works through it once per
 * update. Rendering adds or refreshes entries through AddRunningCameraData; DoUpdate ages them,
 * runs their ray-test work and removes the expired ones. onUpdate first checks that its pipeline
 * still owns it, so a leftover updater ends before it touches the shared map.
 */
#include "render/pipeline/korvane_pipeline_update.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/scene/scene_object.h"
#include "render/character/face_rembrandt_ref_dir.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/motion_vector_object.h"
#include "render/pipeline/ray_test_discard_manager.h"

namespace ovix::render {
KorvanePipelineUpdate::RunningCameraMap& KorvanePipelineUpdate::runningCameras() {
    static base::Immortal<RunningCameraMap> m_RunningCameraDataMap;
    return *m_RunningCameraDataMap;
}

void KorvanePipelineUpdate::AddRunningCameraData(KorvaneAdditionalCameraData& pCameraData) {
    const host::Ref<host::gfx::Camera>& camera = pCameraData.GetBelongCamera();
    // A camera seen for the first time gets an empty entry here. The data reference is set only
    // when it is null, while the lifetime restarts at every call.
    RunningCameraData& entry = runningCameras()[camera];
    if (!entry.m_pCameraData) entry.m_pCameraData = &pCameraData;
    entry.m_fLifeTime = 0.1f;
}

void KorvanePipelineUpdate::onUpdate() {
    // The locked pointer keeps the pipeline alive for the length of this update.
    const std::shared_ptr<KorvanePipeline> pipeline = m_pBelongFPipeline.lock();
    if (!pipeline || !pipeline->CheckKVPUpdateOK(this)) {
        sceneObject().setActive(false);
        host::destroyImmediately(&sceneObject());
        // Nothing may follow the destruction: the scene object takes this behaviour with it.
        return;
    }
    // Stops at -1 rather than falling for ever.
    if (KorvaneAdditionalCameraData::HasOverlayCamera() > -1)
        KorvaneAdditionalCameraData::setHasOverlayCamera(KorvaneAdditionalCameraData::HasOverlayCamera() - 1);
    // The behaviour also runs while editing, where the ownership check and the countdown still
    // happen but camera entries neither age nor get removed.
    if (host::application().isPlaying) DoUpdate();
}

void KorvanePipelineUpdate::DoUpdate() {
    const float dt = host::clock().deltaTime();
    FaceRembrandtRefDir::TidyLightingDataMap();
    RunningCameraMap& cameras = runningCameras();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        auto& [camera, entry] = cameras.entry(i);
        if (!camera || entry.m_fLifeTime <= 0) {
            // Only noted here, since erasing inside the loop would disturb the index walk.
            m_pCameraDeleteList.push_back(camera);
            continue;
        }
        if (entry.m_pCameraData) RayTestDiscardManager::Instance().Run(*entry.m_pCameraData);
        // Work comes before ageing: with steps of 0.04 s an unrefreshed entry goes 0.1, 0.06,
        // 0.02, -0.02, so it is served three times and removed on the fourth update.
        entry.m_fLifeTime -= dt;
    }
    for (const host::Ref<host::gfx::Camera>& camera : m_pCameraDeleteList) cameras.erase(camera);
    m_pCameraDeleteList.clear();
    MotionVectorObjsManager::DoUpdate();
}

void KorvanePipelineUpdate::describe(base::TypeBuilder<KorvanePipelineUpdate>& type) {
    type.extends<host::Behaviour>();
}

}  // namespace ovix::render
