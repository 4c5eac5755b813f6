/*
 * Moves a pupil over a curved eye surface towards the point that faces the main camera. The first
 * frame turns the angle settings into surface bounds and measures how far apart the listed pupils
 * rest. Each late update finds a goal, steps towards it, clamps the result, shrinks it if the
 * pupils have drawn together, and then places and turns the node. Near a seam the surface point is
 * blended from neighbouring patches, using weights and slots that persist between steps. Pupils
 * that list each other also share their last positions.
 */
#include "render/character/actor_pupil_behaviors.h"

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/gfx/camera.h"
#include "render/pipeline/math_tools.h"

namespace ovix::render {
namespace {

using host::Vec2;
using host::Vec3;
using host::Vec4;
using Cartoon = ActorPupilBehaviorsCartoon;
using Area = Cartoon::PupilAreaEnum;

// An area's value has a bit for each half that it can lie in.
constexpr int bottomHalf = 1;
constexpr int leftHalf = 2;

bool liesIn(Area area, int half) { return (static_cast<int>(area) & half) != 0; }
// Relies on the order of `PupilAreaEnum`, which numbers the areas 0 to 3: flipping `leftHalf` in
// `RightBottom` gives 1 ^ 2 = 3, `LeftBottom`.
Area mirrored(Area area, int halves) { return static_cast<Area>(static_cast<int>(area) ^ halves); }

// Gives a point on a seam to one patch only: the centre goes to `LeftTop`, the positive x axis to
// `RightBottom`.
Area areaOf(const Vec2& position) {
    if (position.x > 0 && position.y > 0) return Area::RightTop;
    if (position.x <= 0 && position.y >= 0) return Area::LeftTop;
    return position.x >= 0 ? Area::RightBottom : Area::LeftBottom;
}

/// Both in the order top, bottom, left, right.
Vec4 surfaceBounds(const Vec4& degrees) {
    // The signs make top and left upper bounds, bottom and right lower ones. An angle of 40 at the
    // top gives 0.23, 50 at the bottom gives -0.36, and 90 reaches the surface's edge at 1 or -1.
    return (1.0f - glm::cos(degrees * host::degreesToRadians)) * Vec4(1, -1, 1, -1);
}

Vec2 clampedTo(const Vec2& position, const Vec4& bounds) {
    return {host::clamp(position.x, bounds.w, bounds.z), host::clamp(position.y, bounds.y, bounds.x)};
}

}  // namespace

void Cartoon::onFirstFrame() {
    CalculateMaxFollowCameraAngle();
    CalculatePupilResetLimitAngle();
    if (m_pPupilNode) measureRestSpread();
}

Vec4 Cartoon::followAngles() const {
    return {m_fMaxFollowCameraAngle_Top, m_fMaxFollowCameraAngle_Bottom, m_fMaxFollowCameraAngle_Left,
            m_fMaxFollowCameraAngle_Right};
}

void Cartoon::CalculateMaxFollowCameraAngle() { m_fMaxFollowCameraAngle_Runtime = surfaceBounds(followAngles()); }

void Cartoon::CalculatePupilResetLimitAngle() {
    const Vec4 extra(m_fPupilResetLimit_Top, m_fPupilResetLimit_Bottom, m_fPupilResetLimit_Left,
                     m_fPupilResetLimit_Right);
    m_fPupilResetLimit_Runtime = surfaceBounds(glm::min(followAngles() + extra, 90.0f));
}

Vec3 Cartoon::pupilInParentFrame() const {
    const host::Ref<host::Transform> parent = transform().parent();
    return parent ? parent->inverseTransformPoint(m_pPupilNode->position()) : m_pPupilNode->position();
}

// Must run while the pupils are at rest. Each listed pupil needs its node, and the positions
// compare only if the pupils' objects share a parent frame. Two pupils 6 apart lie 3 from the
// centre and give 9 + 9 = 18.
void Cartoon::measureRestSpread() {
    m_vecLastPos_Local = pupilInParentFrame();
    Vec3 sum = m_vecLastPos_Local;
    for (const auto& other : m_CrossEyePupilList) sum += other->pupilInParentFrame();
    m_vecCrossEyeFixCenter_Local = sum / static_cast<float>(m_CrossEyePupilList.size() + 1);

    m_fCrossEyeFixLength = host::lengthSquared(m_vecLastPos_Local - m_vecCrossEyeFixCenter_Local);
    for (const auto& other : m_CrossEyePupilList)
        m_fCrossEyeFixLength += host::lengthSquared(other->pupilInParentFrame() - m_vecCrossEyeFixCenter_Local);
}

void Cartoon::onLateUpdate() {
    if (!m_pPupilNode) return;
    if (const auto camera = host::gfx::Camera::main()) LookAtCamera(camera->transform());
}

void Cartoon::LookAtCamera(const host::Transform& camera) {
    const Vec3 looking =
        host::transformVector(m_pPupilNode->localToWorld(), host::fromEuler(m_pPupilDir) * host::axis::forward);
    Vec2 position = goalFor(camera.position());
    const Vec2 way = position - m_vecPupilPos_Runtime;
    const float distance = glm::length(way);
    // Slows near the goal: 0.3 away the pupil moves at half speed. The 0.2 keeps a fifth of the
    // speed to the end, so it does arrive.
    const float step = m_fPupilMoveSpeed * host::clock().deltaTime() * std::min(1.0f, distance + 0.2f);
    // A step that would pass the goal lands on it instead. The `max` also keeps a zero distance
    // out of the division.
    if (distance > std::max(step, 0.0f)) position = m_vecPupilPos_Runtime + way / distance * step;

    // Clamped after the step, because the goal may lie beyond the follow bounds; the pupil then
    // waits at the edge. The shrunk position is stored, so the next step starts from it.
    m_vecPupilPos_Runtime = DoFixCrossEye(clampedTo(position, m_fMaxFollowCameraAngle_Runtime));
    DoPupilMove(m_vecPupilPos_Runtime, looking);
}

Vec2 Cartoon::goalFor(const Vec3& cameraPosition) const {
    const Vec3 towards =
        transform().inverseTransformDirection(host::normalized(cameraPosition - m_pPupilNode->position()));
    const Vec2 goal(-towards.x, towards.y);
    // With the default top angles, a camera 30 degrees up gives y 0.5, inside the reset bound of
    // 0.66, and the pupil is later held at 0.23. At 45 degrees up, 0.71 is outside and the goal
    // becomes the centre, as it does for a camera behind.
    return towards.z > 0 && clampedTo(goal, m_fPupilResetLimit_Runtime) == goal ? goal : Vec2();
}

Vec2 Cartoon::DoFixCrossEye(const Vec2& vecPos) const {
    if (m_CrossEyePupilList.empty() || m_fCrossEyeFixLength == 0) return vecPos;
    float spread = host::lengthSquared(m_vecLastPos_Local - m_vecCrossEyeFixCenter_Local);
    for (const auto& other : m_CrossEyePupilList)
        spread += host::lengthSquared(other->m_vecLastPos_Local - m_vecCrossEyeFixCenter_Local);
    // If two pupils close in from 6 to 5 apart about the same centre, the spread falls from 18 to
    // 12.5, and the default exponent of 0.18 gives a factor of about 0.94. Pupils that move apart
    // are not enlarged.
    return vecPos * std::min(1.0f, std::pow(spread / m_fCrossEyeFixLength, m_fCrossEyeFix + 0.1f));
}

void Cartoon::DoPupilMove(const Vec2& vecPos, const Vec3& vecForward) {
    Vec3 normal, position;
    DoPupilMoveSub(vecPos, areaOf(vecPos), normal, position);
    m_pPupilNode->setPosition(position);
    // The other pupils read this in `DoFixCrossEye`, so it must follow the move.
    m_vecLastPos_Local = pupilInParentFrame();
    m_pPupilNode->setRotation(host::fromToRotation(vecForward, normal) * m_pPupilNode->rotation());
}

void Cartoon::DoPupilMoveSub(const Vec2& vecPos, Area own, Vec3& vecFinalNormal, Vec3& vecFinalPos) {
    // Each patch runs from 0 at the centre to 1 at its outer edge, so the signs matter only for
    // choosing the patch.
    const Vec2 uv = glm::abs(vecPos);
    const float band = m_fBezierSurfaceMergRange;
    const bool nearVerticalSeam = band > 0 && uv.x <= band;
    const bool nearHorizontalSeam = band > 0 && uv.y <= band;
    MovePupilOnBezierSurface(own, uv, 0);
    if (nearVerticalSeam) {
        BIV.x = uv.x / band;
        // The neighbour ends at the seam, so it is evaluated on the seam, at the nearest point it
        // has.
        MovePupilOnBezierSurface(mirrored(own, leftHalf), {0, uv.y}, 1);
    }
    if (nearHorizontalSeam) {
        BIV.y = uv.y / band;
        MovePupilOnBezierSurface(mirrored(own, bottomHalf), {uv.x, 0}, 2);
    }
    if (nearVerticalSeam && nearHorizontalSeam)
        MovePupilOnBezierSurface(mirrored(own, leftHalf | bottomHalf), Vec2(), 3);

    // Maps 0 at the seam to a weight of a half, so both sides agree there, and 1 at the band's end
    // to the own patch alone. Away from the seam the old weight is halved towards 1 in each step:
    // 0.75, 0.875 and so on.
    BIV = band > 0 ? (BIV + 1.0f) * 0.5f : Vec2(1);
    const auto blend = [this](const std::array<Vec3, 4>& slots) {
        return glm::mix(glm::mix(slots[3], slots[2], BIV.x), glm::mix(slots[1], slots[0], BIV.x), BIV.y);
    };
    vecFinalNormal = blend(vecNormal);
    vecFinalPos = blend(outPos);
}

void Cartoon::MovePupilOnBezierSurface(Area nPupilArea, const Vec2& vecPos, int slot) {
    constexpr int centre = 2;
    const int rowStep = liesIn(nPupilArea, bottomHalf) ? 1 : -1;
    const int columnStep = liesIn(nPupilArea, leftHalf) ? 1 : -1;
    const host::Mat4& toWorld = transform().localToWorld();
    const auto point = [&](int row, int column) {
        // Counts outwards from the middle of the grid, so neighbouring patches share the control
        // points on their seam. For `RightTop`, point (2, 2) is index 0; for `LeftBottom`, it is
        // 24.
        const int index = PupilControllerPosIndex(centre + row * rowStep, centre + column * columnStep);
        return host::transformPoint(toWorld, m_PupilControllerPosArray[index]);
    };
    const auto curve = [&](int row) {
        return MathTools::BezierCurve2Struct{point(row, 0), point(row, 1), point(row, 2)};
    };

    Vec3 normal;
    outPos[slot] = MathTools::BezierSurface2(vecPos, {curve(0), curve(1), curve(2)}, normal);
    // Mirrored patches run in opposite senses, which can reverse the computed normal; this turns
    // it to the side of the object's forward before normals are blended.
    vecNormal[slot] = glm::dot(normal, transform().forward()) < 0 ? -normal : normal;
}

void ActorPupilBehaviors::describe(base::TypeBuilder<ActorPupilBehaviors>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ActorPupilBehaviors, m_pPupilNode);
}

void Cartoon::describe(base::TypeBuilder<Cartoon>& type) {
    type.extends<ActorPupilBehaviors>();
    OVIX_FIELDS(type, Cartoon, m_pPupilDir, m_fPupilMoveSpeed, m_fBezierSurfaceMergRange, m_fMaxFollowCameraAngle_Top,
                m_fMaxFollowCameraAngle_Bottom, m_fMaxFollowCameraAngle_Left, m_fMaxFollowCameraAngle_Right,
                m_fPupilResetLimit_Top, m_fPupilResetLimit_Bottom, m_fPupilResetLimit_Left, m_fPupilResetLimit_Right,
                m_PupilControllerPosArray, m_CrossEyePupilList, m_fCrossEyeFix);
}

}  // namespace ovix::render
