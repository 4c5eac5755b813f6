#pragma once

#include <array>
#include <vector>

#include "host/scene/behaviour.h"

namespace ovix::render {

/// The base of the pupil motions: the node that a motion moves. Main thread.
class ActorPupilBehaviors : public host::Behaviour {
public:
    host::Ref<host::Transform> m_pPupilNode;

    static void describe(base::TypeBuilder<ActorPupilBehaviors>& type);
};

/// Slides a pupil over the surface of an eye, late in each frame, so that it looks at the main camera.
///
/// The surface is four quadratic patches that meet at the centre of a 5 x 5 grid. A position on it runs from -1 to 1 in
/// x and y, with the right and top patches on the positive sides. Angles are in degrees. Main thread.
class ActorPupilBehaviorsCartoon final : public ActorPupilBehaviors {
public:
    enum class PupilAreaEnum { RightTop, RightBottom, LeftTop, LeftBottom };

    host::Vec3 m_pPupilDir;                  ///< Euler angles from the pupil node's forward to where the pupil looks.
    float m_fPupilMoveSpeed = 2;             ///< Surface units per second.
    float m_fBezierSurfaceMergRange = 0.1f;  ///< How far from a seam the patch across it is blended in.
    float m_fMaxFollowCameraAngle_Top = 40;
    float m_fMaxFollowCameraAngle_Bottom = 50;
    float m_fMaxFollowCameraAngle_Left = 50;  ///< Bounds positive x.
    float m_fMaxFollowCameraAngle_Right = 50;
    // How much further the camera may go before the pupil returns to the centre.
    float m_fPupilResetLimit_Top = 30;
    float m_fPupilResetLimit_Bottom = 30;
    float m_fPupilResetLimit_Left = 30;
    float m_fPupilResetLimit_Right = 10;
    /// In this object's frame, row by row from the top; a row starts on the right patches' side.
    std::array<host::Vec3, 25> m_PupilControllerPosArray;
    /// The face's other pupils. When they draw together, each one's excursion shrinks.
    std::vector<host::Ref<ActorPupilBehaviorsCartoon>> m_CrossEyePupilList;
    float m_fCrossEyeFix = 0.08f;

    /// Places the pupil and turns `vecForward`, where it looks now, onto the surface's normal.
    void DoPupilMove(const host::Vec2& vecPos, const host::Vec3& vecForward);
    /// These two run on the first frame. Call them again after changing the angles.
    void CalculateMaxFollowCameraAngle();
    void CalculatePupilResetLimitAngle();
    static constexpr int PupilControllerPosIndex(int i, int j) { return j + i * 5; }

    static void describe(base::TypeBuilder<ActorPupilBehaviorsCartoon>& type);

private:
    void onFirstFrame() override;
    void onLateUpdate() override;

    void measureRestSpread();
    void LookAtCamera(const host::Transform& camera);
    host::Vec2 goalFor(const host::Vec3& cameraPosition) const;
    host::Vec2 DoFixCrossEye(const host::Vec2& vecPos) const;
    /// `own` is the patch that holds the position.
    void DoPupilMoveSub(const host::Vec2& vecPos, PupilAreaEnum own, host::Vec3& vecFinalNormal,
                        host::Vec3& vecFinalPos);
    /// Evaluates a patch into one slot of `outPos` and `vecNormal`.
    void MovePupilOnBezierSurface(PupilAreaEnum nPupilArea, const host::Vec2& vecPos, int slot);
    host::Vec4 followAngles() const;
    host::Vec3 pupilInParentFrame() const;

    // The pupils at rest, in the frame of this object's parent: their centre and their summed squared distances from
    // it.
    host::Vec3 m_vecCrossEyeFixCenter_Local;
    float m_fCrossEyeFixLength = 0;
    host::Vec2 m_vecPupilPos_Runtime;
    // Bounds on the surface: top, bottom, left, right.
    host::Vec4 m_fMaxFollowCameraAngle_Runtime;
    host::Vec4 m_fPupilResetLimit_Runtime;
    host::Vec3 m_vecLastPos_Local;
    /// The own patch's weight against its neighbours across the two seams. It and the slots last from step to step, so
    /// that a neighbour fades out once the pupil has left the seam.
    host::Vec2 BIV{1, 1};
    // The own patch, those across the vertical and the horizontal seam, and the diagonal one.
    std::array<host::Vec3, 4> vecNormal;
    std::array<host::Vec3, 4> outPos;
};

}  // namespace ovix::render
