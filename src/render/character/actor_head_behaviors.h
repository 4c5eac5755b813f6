#pragma once

#include <string>
#include <vector>

#include "host/math/curve.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// Turns a character's head towards the main camera or a target, within a range around where the animation points the
/// face, and lets the bones that carry the head take a share of the turn.
///
/// It works late in each frame and multiplies onto the pose, so the animation must pose the bones anew in every frame.
/// Angles are in degrees. Main thread.
class ActorHeadBehaviors final : public host::Behaviour {
public:
    enum class HeadBehaviorStaly { NotRun, ResetToAnim, LookCamera, LookTarget };

    struct SubParts {
        host::Ref<host::Transform> m_pRefBone;
        float m_fDepth = 0;  ///< Its share of the turn.
    };

    /// The most of the remaining angle that one step covers.
    static constexpr float m_fLimitHeadRoteSpeed = 0.4f;

    /// Game code sets it. `ResetToAnim` turns into `NotRun` once the head is back.
    HeadBehaviorStaly m_nHeadBehaviorStaly = HeadBehaviorStaly::NotRun;
    /// Without it only a `LookCamera` that is already under way goes on: no state starts, and no reset proceeds.
    host::Ref<host::Transform> m_pLookTarget;
    /// What must stay in range: the direction to the target, or else the direction from which the target looks.
    bool m_bAutoTargetDir = false;
    host::Ref<host::Transform> m_pHeadBone;
    host::Ref<host::Transform> m_pFaceDir;  ///< Moves with the head; its forward is where the face points.
    bool m_OnRollFix = true;                ///< Keeps the head level during a reset.
    float m_fRollFixTime = 0.1f;            ///< Seconds.
    float m_fHeadRoteSpeed_LookCamera = 5;  ///< For both look states.
    float m_fHeadRoteSpeed_Reset = 3;
    bool m_OnHeadRoteRange = true;  ///< Gives up a target that is out of range; otherwise the turn only slows there.
    host::Vec2 m_HeadRoteRange_Horizontal{-45, 45};
    host::Vec2 m_HeadRoteRange_Vertical{-20, 30};  ///< Down, up.
    // How far beyond the range a target that is being followed may stray.
    float m_fHeadRestLimit_Horizontal = 10;
    float m_fHeadRestLimit_Vertical = 10;
    float m_fGiveupLookAtTargetValue = 0;  ///< From 0 to 1: how slowly the range follows the body.
    int m_nSubPartsCount = 0;
    std::vector<std::string> m_ExcludeBoneNames;
    /// A bone's weight against the head's 1, by its place between the far end of the chain (0) and the head (1).
    host::Curve m_fSubPartsDepthCurve{{{0, 0}, {1, 1}}};

    /// Collects the bones that share the turn: `m_nSubPartsCount` of the head's ancestors, or as many as there are.
    void InitSubParts();

    static void describe(base::TypeBuilder<ActorHeadBehaviors>& type);

private:
    void onFirstFrame() override;
    void onLateUpdate() override;
    void onDestroy() override;

    void DoUpdate(const host::Transform& target);
    void DoLookTarget(const host::Transform& target, float fHeadRoteSpeed);
    /// With `bTestTarget`, answers whether the face has arrived.
    bool DoRoteHead(float fHeadRoteSpeed, const host::Vec3& vecLookAtTarget, bool bTestTarget);
    void steerLook(float fraction, const host::Vec3& goal);
    /// Answers whether the blend from the animated rotation is complete.
    bool fixRoll(const host::Quat& animated);
    void bendSubParts();
    void rememberPose();

    bool GiveupLookAtTarget(const host::Transform& target);
    void updateRangeFrame();
    bool IfOutLookRange(const host::Vec3& vecFaceDir) const;
    host::Vec3 LimitHeadRoteRange(const host::Vec3& vecTargetDir, float fRedice) const;
    /// The factor by which the turn slows at the edge of the range.
    float SpeedDown(const host::Vec3& vecFaceDir) const;

    float m_fRollFixTime_Realtime = 0;  ///< What is left of the blend. It runs on below 0; exactly 0 is "off".
    HeadBehaviorStaly m_nHeadBehaviorStaly_Last = HeadBehaviorStaly::NotRun;
    host::Ref<host::Transform> m_pHeadParentBone;
    host::Ref<host::Transform> m_pHeadParent_Recode;  ///< Where the last step left that bone.
    host::Ref<host::Transform> m_pFaceDir_Original;   ///< The face without the look.
    host::Vec3 m_pFaceDir_Original_Last;
    host::Vec3 m_vecLookAtTargetDir;
    // The face's axes at set-up, in the frame of the head's parent.
    host::Vec3 m_vecBeginHeadForward_PL, m_vecBeginHeadRight_PL, m_vecBeginHeadUp_PL;
    float m_fRediceLimitHeadRoteRange = 0;  ///< From 0 to 1: how fast the animation turns the face.
    bool m_bGiveupLookAtTarget_Last = false;
    host::Quat m_quatHeadLook;
    std::vector<SubParts> m_SubPartsList;  ///< From the head's parent outwards.
    // The world frame in which a target is judged to be in range.
    host::Vec3 m_vecBeginHeadForward, m_vecBeginHeadRight, m_vecBeginHeadUp, m_FacePos;
    // The face as the last step left it.
    host::Vec3 m_FaceDirRealPos, m_FaceDirRealDir;
};

void describe(base::TypeBuilder<ActorHeadBehaviors::HeadBehaviorStaly>& type);

}  // namespace ovix::render
