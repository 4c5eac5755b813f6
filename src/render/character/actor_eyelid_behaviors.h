#pragma once

#include <array>
#include <vector>

#include "host/scene/behaviour.h"

namespace ovix::render {

/// Places an eyelid on a curve between open and closed. It does nothing by itself: a group drives it. Main thread.
class ActorEyelidBehaviors final : public host::Behaviour {
public:
    std::array<host::Vec3, 4> m_ControlPos;  ///< A cubic Bezier curve, in this object's frame.
    host::Ref<host::Transform> m_pEyelidNode;

    /// 0 is open, which is this object's own position whatever the first control point, and 1 is closed.
    void DoEyelidClosure(float fEyelidClosurePercent);

    static void describe(base::TypeBuilder<ActorEyelidBehaviors>& type);
};

/// Blinks its eyelids together, late in each frame, playing a list of blinks round and round. Main thread.
class ActorEyelidBehaviorsAnimGroup final : public host::Behaviour {
public:
    enum class AnimStateEnum { KeepOpen, CloseEye, KeepClose, OpenEye };

    /// One blink, in seconds. Each phase lasts a frame at least.
    struct AnimData {
        float m_fKeepOpenTime = 2;
        float m_fCloseEyeTime = 0.1f;
        float m_fKeepCloseTime = 0;
        float m_fOpenEyeTime = 0.1f;

        static void describe(base::TypeBuilder<AnimData>& type);
    };

    std::vector<AnimData> m_AnimDataList;
    std::vector<host::Ref<ActorEyelidBehaviors>> m_EyelidList;

    static void describe(base::TypeBuilder<ActorEyelidBehaviorsAnimGroup>& type);

private:
    void onLateUpdate() override;
    /// Answers how far the eyes are closed.
    float advance(const AnimData& blink);
    /// Enters `next` when the present phase has lasted its time.
    bool endsAfter(float seconds, AnimStateEnum next);

    std::size_t m_nAnimDataIndex = 0;
    float m_fTime = 0;  ///< In the present phase.
    AnimStateEnum m_nAnimState = AnimStateEnum::KeepOpen;
};

}  // namespace ovix::render
