#pragma once

#include <memory>
#include <vector>

#include "base/ordered_map.h"
#include "host/gfx/camera.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;
class KorvanePipeline;

/// The pipeline's hidden per-frame behaviour: it counts the overlay counter down, keeps the cameras that rendered in
/// the last 0.1 s and runs their per-camera work outside rendering. It destroys itself once its pipeline no longer
/// owns it. Main thread.
class KorvanePipelineUpdate final : public host::Behaviour {
public:
    struct RunningCameraData {
        host::Ref<KorvaneAdditionalCameraData> m_pCameraData;
        float m_fLifeTime = 0;  ///< Seconds left.
    };
    using RunningCameraMap = base::OrderedMap<host::Ref<host::gfx::Camera>, RunningCameraData>;

    static const RunningCameraMap& RunningCameraDataMap() { return runningCameras(); }
    /// Adds the camera, or refreshes its entry, for another 0.1 s.
    static void AddRunningCameraData(KorvaneAdditionalCameraData& pCameraData);

    void Init(const std::shared_ptr<KorvanePipeline>& pBelongFPipeline) { m_pBelongFPipeline = pBelongFPipeline; }
    void DoUpdate();

    static void describe(base::TypeBuilder<KorvanePipelineUpdate>& type);

private:
    static RunningCameraMap& runningCameras();

    void onUpdate() override;
    bool runsWhileEditing() const override { return true; }

    std::weak_ptr<KorvanePipeline> m_pBelongFPipeline;  ///< Weak, so that a disposed pipeline can go.
    std::vector<host::Ref<host::gfx::Camera>> m_pCameraDeleteList;
};

}  // namespace ovix::render
