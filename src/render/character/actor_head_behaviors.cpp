/*
 * Steers a head bone step by step from its animated pose towards a goal direction, then spreads
 * the turn over the bones that carry it. The first frame collects those bones, records the face's
 * axes and creates two markers, without which the late update does nothing. Each late update picks
 * a target, lets the state choose between looking, giving up and resetting, bends the carrying
 * bones and lastly records the resulting pose. The next step aims and measures from that record,
 * because the animation has overwritten the bones by then.
 */
#include "render/character/actor_head_behaviors.h"

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/app/log.h"
#include "host/gfx/camera.h"

namespace ovix::render {
namespace {

using host::normalized;
using host::Quat;
using host::Ref;
using host::Transform;
using host::Vec2;
using host::Vec3;
using State = ActorHeadBehaviors::HeadBehaviorStaly;

float sine(float degrees) { return std::sin(degrees * host::degreesToRadians); }
float cosine(float degrees) { return std::cos(degrees * host::degreesToRadians); }

bool isLook(State state) { return state == State::LookCamera || state == State::LookTarget; }

float turnFraction(float rate) {
    // The cap stops a long frame from jumping: at a rate of 5, a frame of 0.02 s gives 0.1, and
    // one of 0.2 s gives 0.4 instead of 1.
    return std::min(ActorHeadBehaviors::m_fLimitHeadRoteSpeed, host::clock().deltaTime() * rate);
}

/// `component` is a direction's part along the axis that the range is measured towards.
bool isWithin(float component, const Vec2& range, float margin) {
    // A unit vector's part along an axis is a sine, so the degrees are compared as sines: a bound
    // of 45 with a margin of 10 allows up to sin 55, about 0.82. Bound and margin together must
    // stay within 90 degrees, beyond which the sine falls again.
    return component > 0 ? component < sine(range.y + margin) : component > sine(range.x - margin);
}

// Multiplying from the left applies the rotation in world space, whatever the bone's own axes are.
void turn(Transform& bone, const Quat& rotation) { bone.setRotation(rotation * bone.rotation()); }

void copyWorldPose(const Transform& from, Transform& to) {
    to.setPosition(from.position());
    to.setRotation(from.rotation());
}

Ref<Transform> makeMarker(std::string name, const Transform& pose, Transform& parent) {
    const Ref<host::SceneObject> marker = host::SceneObject::create(std::move(name));
    marker->transform().setParent(&parent);
    marker->hide();
    // The world pose is set under the new parent, so it becomes an offset that moves with that
    // parent.
    copyWorldPose(pose, marker->transform());
    return &marker->transform();
}

}  // namespace

void ActorHeadBehaviors::onFirstFrame() {
    if (!m_pHeadBone) return host::logError("没有指定头部行为目标骨骼！！！", this);
    if (!m_pFaceDir) return host::logError("没有指定面部方向！！！", this);
    InitSubParts();
    m_pHeadParentBone = m_pHeadBone->parent();
    Transform& parent = *m_pHeadParentBone;
    m_pHeadParent_Recode = makeMarker("HeadParentBone", parent, transform());
    // Hangs on the head's parent, not on the head, so it follows the body's animation but not the
    // turns of the head itself.
    m_pFaceDir_Original = makeMarker("FaceDirOriginal", *m_pFaceDir, parent);
    m_vecBeginHeadForward_PL = parent.inverseTransformDirection(m_pFaceDir->forward());
    m_vecBeginHeadRight_PL = parent.inverseTransformDirection(m_pFaceDir->right());
    m_vecBeginHeadUp_PL = parent.inverseTransformDirection(m_pFaceDir->up());
    m_vecLookAtTargetDir = m_pFaceDir->forward();
    // Gives the first late update a previous pose to measure from.
    rememberPose();
}

void ActorHeadBehaviors::onDestroy() {
    // The face marker is a child of a bone, not of this object, so it is removed explicitly. Both
    // are null if set-up stopped early.
    for (const Ref<Transform>& marker : {m_pHeadParent_Recode, m_pFaceDir_Original})
        if (marker) host::destroy(&marker->sceneObject());
}

void ActorHeadBehaviors::InitSubParts() {
    m_SubPartsList.clear();
    // The head's own weight is 1. With three bones and a curve that returns its input, the weights
    // are 0.75, 0.5 and 0.25, the total is 2.5 and the shares become 0.3, 0.2 and 0.1.
    float total = 1;
    for (Ref<Transform> bone = m_pHeadBone->parent(); bone && std::ssize(m_SubPartsList) < m_nSubPartsCount;
         bone = bone->parent()) {
        // An excluded bone uses up no place; the walk goes on to its parent.
        if (std::ranges::count(m_ExcludeBoneNames, bone->name()) > 0) continue;
        const float place =
            1 - static_cast<float>(m_SubPartsList.size() + 1) / (static_cast<float>(m_nSubPartsCount) + 1);
        m_SubPartsList.push_back({bone, m_fSubPartsDepthCurve.evaluate(place)});
        total += m_SubPartsList.back().m_fDepth;
    }
    for (SubParts& part : m_SubPartsList) part.m_fDepth /= total;
}

void ActorHeadBehaviors::onLateUpdate() {
    // The marker is null when set-up stopped early, so filling in the bones later does not start
    // the behaviour.
    if (!m_pHeadBone || !m_pFaceDir || !m_pFaceDir_Original) return;
    const Transform* target = m_pLookTarget.get();
    // The previous step's state decides, so the step that enters `LookCamera` still uses
    // `m_pLookTarget`, and the camera takes over on the next one.
    if (m_nHeadBehaviorStaly_Last == State::LookCamera) {
        const Ref<host::gfx::Camera> camera = host::gfx::Camera::main();
        target = camera ? &camera->transform() : nullptr;
    }
    if (!target) return;
    DoUpdate(*target);
    bendSubParts();
    rememberPose();
}

void ActorHeadBehaviors::DoUpdate(const Transform& target) {
    const bool wasLooking = isLook(m_nHeadBehaviorStaly_Last);
    if (isLook(m_nHeadBehaviorStaly)) {
        if (!wasLooking) m_fRollFixTime_Realtime = 0;
        // Giving up keeps the look state: the head returns to the animated face at the reset speed
        // and follows again once the target is back in range.
        if (m_OnHeadRoteRange && GiveupLookAtTarget(target))
            DoRoteHead(turnFraction(m_fHeadRoteSpeed_Reset), m_pFaceDir->forward(), false);
        else
            DoLookTarget(target, turnFraction(m_fHeadRoteSpeed_LookCamera));
    } else if (m_nHeadBehaviorStaly == State::ResetToAnim) {
        if (wasLooking) m_fRollFixTime_Realtime = m_fRollFixTime;
        if (DoRoteHead(turnFraction(m_fHeadRoteSpeed_Reset), m_pFaceDir->forward(), true))
            m_nHeadBehaviorStaly = State::NotRun;
    }
    // Comes last, because the branches above and the methods they call need the state of the step
    // before.
    m_nHeadBehaviorStaly_Last = m_nHeadBehaviorStaly;
}

void ActorHeadBehaviors::DoLookTarget(const Transform& target, float fHeadRoteSpeed) {
    // A new look starts from the animated face, not from a direction left over from an earlier
    // one.
    if (!isLook(m_nHeadBehaviorStaly_Last)) m_vecLookAtTargetDir = m_pFaceDir->forward();
    if (!m_OnHeadRoteRange && IfOutLookRange(m_FaceDirRealDir)) fHeadRoteSpeed *= 0.1f;
    DoRoteHead(fHeadRoteSpeed, normalized(target.position() - m_FaceDirRealPos), false);
}

bool ActorHeadBehaviors::DoRoteHead(float fHeadRoteSpeed, const Vec3& vecLookAtTarget, bool bTestTarget) {
    steerLook(SpeedDown(m_FaceDirRealDir) * fHeadRoteSpeed, vecLookAtTarget);
    m_quatHeadLook = host::fromToRotation(m_pFaceDir->forward(), m_vecLookAtTargetDir);
    // Taken before the turn, because `fixRoll` blends from the pose without the look.
    const Quat animated = m_pHeadBone->rotation();
    turn(*m_pHeadBone, m_quatHeadLook);
    const bool blended = !m_OnRollFix || m_fRollFixTime_Realtime == 0 || fixRoll(animated);
    // 0.9999 is the cosine of about 0.8 degrees. The face is tested as the last step left it, not
    // as this step has turned it.
    return bTestTarget && blended && glm::dot(m_FaceDirRealDir, normalized(vecLookAtTarget)) >= 0.9999f;
}

void ActorHeadBehaviors::steerLook(float fraction, const Vec3& goal) {
    const Vec3 axis = normalized(glm::cross(m_vecLookAtTargetDir, goal));
    // Covers a fraction of the angle that is left, so the motion eases out: from 40 degrees away,
    // a fraction of 0.1 turns 4 degrees, then 3.6.
    Vec3 look =
        normalized(host::angleAxis(fraction * host::angle(m_vecLookAtTargetDir, goal), axis) * m_vecLookAtTargetDir);
    // Directions on one line give no axis to turn about, so the look takes the goal at once.
    if (host::same(axis, Vec3()) || host::same(look, Vec3())) look = normalized(goal);

    // An animation that turns the face by 10 degrees a step closes the vertical range.
    const float haste = std::min(1.0f, host::angle(m_pFaceDir_Original_Last, m_pFaceDir_Original->forward()) / 10);
    // Eased over several steps, so a single jerk does not shut the range. A steady 5 degrees a
    // step tends to 0.5, which cuts a vertical range of -20 to 30 down to -10 to 15.
    m_fRediceLimitHeadRoteRange = host::lerp(m_fRediceLimitHeadRoteRange, haste, host::clock().deltaTime() * 10);
    m_vecLookAtTargetDir = LimitHeadRoteRange(look, 1 - m_fRediceLimitHeadRoteRange);
}

bool ActorHeadBehaviors::fixRoll(const Quat& animated) {
    // Projected across the face's forward, so that the turn from the face's up to this one changes
    // only the roll.
    const Vec3 up =
        host::projectOnPlane(m_pHeadParentBone->transformDirection(m_vecBeginHeadUp_PL), m_pFaceDir->forward());
    turn(*m_pHeadBone, host::fromToRotation(m_pFaceDir->up(), up));
    m_fRollFixTime_Realtime -= host::clock().deltaTime();
    // With 0.1 s to blend and frames of 0.02 s, the first step blends by 0.2 and the second by
    // 0.4. A blend time of 0 counts as complete, which also avoids dividing by it.
    const float progress = m_fRollFixTime > 0 ? 1 - m_fRollFixTime_Realtime / m_fRollFixTime : 1;
    if (progress >= 1) return true;
    m_pHeadBone->setRotation(host::slerpClamped(animated, m_pHeadBone->rotation(), progress));
    return false;
}

void ActorHeadBehaviors::bendSubParts() {
    // Each bone bends, and the next one towards the head turns back by as much, so the head keeps its rotation.
    for (std::size_t i = m_SubPartsList.size(); i-- > 0;) {
        // The shares do not add up along the chain: for a look of 40 degrees and shares of 0.3,
        // 0.2 and 0.1, the bones turn by 12, 8 and 4 degrees in the world.
        const Quat share = host::slerpClamped(Quat(), m_quatHeadLook, m_SubPartsList[i].m_fDepth);
        turn(*m_SubPartsList[i].m_pRefBone, share);
        turn(i > 0 ? *m_SubPartsList[i - 1].m_pRefBone : *m_pHeadBone, glm::inverse(share));
    }
}

void ActorHeadBehaviors::rememberPose() {
    m_FaceDirRealPos = m_pFaceDir->position();
    m_FaceDirRealDir = m_pFaceDir->forward();
    // The marker hangs on this object, so the stored pose moves with the character but not with
    // the animation.
    copyWorldPose(*m_pHeadParentBone, *m_pHeadParent_Recode);
    m_pFaceDir_Original_Last = m_pFaceDir_Original->forward();
}

bool ActorHeadBehaviors::GiveupLookAtTarget(const Transform& target) {
    updateRangeFrame();
    const Vec3 direction = m_bAutoTargetDir ? normalized(target.position() - m_FacePos) : -target.forward();
    // Two limits prevent flicker at the edge: with a range of 45 and a margin of 10, a followed
    // target is dropped at 55 and taken up again only below 45.
    const Vec2 margin =
        m_bGiveupLookAtTarget_Last ? Vec2() : Vec2(m_fHeadRestLimit_Horizontal, m_fHeadRestLimit_Vertical);
    // The first test rules out targets behind, which sines cannot tell apart: 150 degrees to the
    // side has the same sine as 30.
    m_bGiveupLookAtTarget_Last =
        glm::dot(direction, m_vecBeginHeadForward) < 0 ||
        !isWithin(glm::dot(direction, m_vecBeginHeadRight), m_HeadRoteRange_Horizontal, margin.x) ||
        !isWithin(glm::dot(direction, m_vecBeginHeadUp), m_HeadRoteRange_Vertical, margin.y);
    return m_bGiveupLookAtTarget_Last;
}

void ActorHeadBehaviors::updateRangeFrame() {
    // The old frame's weight in each step: 0 follows at once, 0.9 closes a tenth of the gap. After
    // `NotRun` the stored frame is stale, so the present one replaces it.
    const float kept = m_nHeadBehaviorStaly_Last == State::NotRun ? 0 : m_fGiveupLookAtTargetValue;
    const Quat body = m_pHeadParent_Recode->rotation();
    const auto follow = [kept](const Vec3& old, const Vec3& now) { return host::lerpUnclamped(now, old, kept); };
    m_vecBeginHeadForward = normalized(follow(m_vecBeginHeadForward, body * m_vecBeginHeadForward_PL));
    m_vecBeginHeadRight = normalized(follow(m_vecBeginHeadRight, body * m_vecBeginHeadRight_PL));
    m_vecBeginHeadUp = normalized(follow(m_vecBeginHeadUp, body * m_vecBeginHeadUp_PL));
    m_FacePos = follow(m_FacePos, m_pFaceDir->position());
}

bool ActorHeadBehaviors::IfOutLookRange(const Vec3& vecFaceDir) const {
    const auto edgeTowards = [&](const Vec3& side, const Vec2& range, float margin) {
        return cosine(glm::dot(vecFaceDir, side) > 0 ? range.y + margin : range.x - margin);
    };
    return glm::dot(vecFaceDir, m_pFaceDir_Original->forward()) <=
               edgeTowards(m_vecBeginHeadRight, m_HeadRoteRange_Horizontal, m_fHeadRestLimit_Horizontal) ||
           glm::dot(vecFaceDir, m_pFaceDir_Original->up()) >=
               edgeTowards(m_vecBeginHeadUp, m_HeadRoteRange_Vertical, m_fHeadRestLimit_Vertical);
}

Vec3 ActorHeadBehaviors::LimitHeadRoteRange(const Vec3& vecTargetDir, float fRedice) const {
    const Vec3 local = m_pFaceDir_Original->inverseTransformDirection(vecTargetDir);
    const Vec2 vertical = m_HeadRoteRange_Vertical * fRedice;
    // The absolute value mirrors a look behind the face to the front: 150 degrees to the side,
    // with x 0.5 and z -0.87, becomes 30.
    return normalized(m_pFaceDir_Original->transformDirection(
        {host::clamp(local.x, sine(m_HeadRoteRange_Horizontal.x), sine(m_HeadRoteRange_Horizontal.y)),
         host::clamp(local.y, sine(vertical.x), sine(vertical.y)), std::abs(local.z)}));
}

float ActorHeadBehaviors::SpeedDown(const Vec3& vecFaceDir) const {
    // The wider bound of a range sets its edge: -20 to 30 gives cos 30, about 0.87. A face 60
    // degrees off has 0.5 ahead, so its ease is 0.58, or 0.19 once cubed. The 0.001 keeps the
    // factor above 0 for a face turned past 90 degrees.
    const float ahead = glm::dot(vecFaceDir, m_pFaceDir_Original->forward());
    const auto easeOf = [ahead](const Vec2& range) {
        const float edge = std::min(cosine(range.x), cosine(range.y));
        // A range of 90 degrees or more has no edge in front of the face.
        return edge > 0 ? std::min(1.0f, (ahead > 0 ? ahead : 0.001f) / edge) : 1;
    };
    const float ease = std::min(easeOf(m_HeadRoteRange_Horizontal), easeOf(m_HeadRoteRange_Vertical));
    return ease * ease * ease;
}

void describe(base::TypeBuilder<State>& type) { OVIX_VALUES(type, State, NotRun, ResetToAnim, LookCamera, LookTarget); }

void ActorHeadBehaviors::describe(base::TypeBuilder<ActorHeadBehaviors>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ActorHeadBehaviors, m_nHeadBehaviorStaly, m_pLookTarget, m_bAutoTargetDir, m_pHeadBone,
                m_pFaceDir, m_OnRollFix, m_fRollFixTime, m_fHeadRoteSpeed_LookCamera, m_fHeadRoteSpeed_Reset,
                m_OnHeadRoteRange, m_HeadRoteRange_Horizontal, m_HeadRoteRange_Vertical, m_fHeadRestLimit_Horizontal,
                m_fHeadRestLimit_Vertical, m_fGiveupLookAtTargetValue, m_nSubPartsCount, m_ExcludeBoneNames,
                m_fSubPartsDepthCurve);
}

}  // namespace ovix::render
