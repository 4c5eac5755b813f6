#pragma once

#include <vector>

#include "host/physics/collider.h"
#include "host/physics/queries.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// On an object that makes ripples where it moves through water: while playing, each frame it may look for the water
/// ahead of it and hand a new ripple to that water's behaviour. Main thread.
class DoWaterWave final : public host::Behaviour {
public:
    /// One running ripple, as the water keeps and animates it.
    struct RunTimeData {
        host::Vec3 m_Pos{};          ///< The centre, world space.
        float m_fDiffusionTime = 0;  ///< Lifetime, seconds.
        float m_fCurrentTime = 0;    ///< Age, seconds.
        float m_fWaveSize = 0;       ///< Final radius.
        float m_fOnWaterWaveWidth = 0.05f;
        float m_fWaveRote = 0;  ///< Degrees.
        float m_fWaveClip = 5;

        static void describe(base::TypeBuilder<RunTimeData>& type);
    };

    // Ranges are (minimum, maximum) of a draw that includes both ends.
    host::physics::LayerMask m_nLayerMask = 0;           ///< Layers searched for water.
    host::physics::LayerMask m_nEffectiveLayerMask = 0;  ///< The one water layer.
    float m_fTestLength = 0.5f;                          ///< Along the forward direction.
    float m_fTestRange = 0.3f;                           ///< Radius of the test capsule.
    host::Vec2 m_fOnWaveTimeSpace{0.1f, 0.5f};           ///< Seconds between two ripples.
    host::Vec2 m_fOnWaveMinMoveDis{0.02f, 0.03f};        ///< Movement per update that makes a ripple due.
    host::Vec2 m_fDiffusionTime{1, 1.5f};
    host::Vec2 m_fWaveSize{1, 1.5f};
    host::Vec2 m_fOnWaterWaveWidth{0.05f, 0.1f};
    host::Vec2 m_fPosOffset{0, 0};  ///< Added to each coordinate of the centre.
    host::Vec2 m_fWaveRote{0, 360};
    host::Vec2 m_fWaveClip{3, 5};
    float m_fOnWaveTimeSpace_Current = 0;  ///< Seconds until the next ripple may start.
    host::Vec3 m_LastFramePos{};
    bool m_bReadyToDoWave = true;

    void DoUpdate();
    /// Looks for the water ahead and starts a ripple on it; restarts the wait in any case.
    void DoWave();

    static void describe(base::TypeBuilder<DoWaterWave>& type);

private:
    void onFirstFrame() override;
    void onUpdate() override;

    std::vector<host::Ref<host::physics::Collider>> _found;  ///< Kept, so that the search allocates nothing.
};

}  // namespace ovix::render
