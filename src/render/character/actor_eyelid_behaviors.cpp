/*
 * Blinks a character's eyelids. The group steps through its list of blinks, turns the time spent
 * in the current state into a closure from 0 to 1, and gives it to each eyelid, which places its
 * node on a curve.
 */
#include "render/character/actor_eyelid_behaviors.h"

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "render/pipeline/math_tools.h"

namespace ovix::render {

void ActorEyelidBehaviors::DoEyelidClosure(float fEyelidClosurePercent) {
    // The control points are in this component's frame. At 0 or below, the node goes to the
    // component's own position and not to the first control point.
    const auto& [p1, p2, p3, p4] = m_ControlPos;
    const float closure = std::min(fEyelidClosurePercent, 1.0f);
    m_pEyelidNode->setPosition(closure > 0
                                   ? transform().transformPoint(MathTools::BezierCurve3(closure, p1, p2, p3, p4))
                                   : transform().position());
}

void ActorEyelidBehaviorsAnimGroup::onLateUpdate() {
    if (m_AnimDataList.empty()) return;
    // After the last blink, and after the list was shortened.
    if (m_nAnimDataIndex >= m_AnimDataList.size()) m_nAnimDataIndex = 0;
    m_fTime += host::clock().deltaTime();
    const float closure = advance(m_AnimDataList[m_nAnimDataIndex]);
    for (const auto& eyelid : m_EyelidList) eyelid->DoEyelidClosure(closure);
}

float ActorEyelidBehaviorsAnimGroup::advance(const AnimData& blink) {
    using enum AnimStateEnum;
    switch (m_nAnimState) {
        case KeepOpen: endsAfter(blink.m_fKeepOpenTime, CloseEye); return 0;
        // With a closing time of 0.1, 0.04 seconds in gives 0.4. A time of 0 ends the state before
        // the division is reached.
        case CloseEye: return endsAfter(blink.m_fCloseEyeTime, KeepClose) ? 1 : m_fTime / blink.m_fCloseEyeTime;
        case KeepClose: endsAfter(blink.m_fKeepCloseTime, OpenEye); return 1;
        case OpenEye:
            if (!endsAfter(blink.m_fOpenEyeTime, KeepOpen)) return 1 - m_fTime / blink.m_fOpenEyeTime;
            // May step past the end of the list; the next `onLateUpdate` wraps it before use.
            ++m_nAnimDataIndex;
    }
    return 0;
}

bool ActorEyelidBehaviorsAnimGroup::endsAfter(float seconds, AnimStateEnum next) {
    if (m_fTime < seconds) return false;
    // Time beyond the end is dropped, and a frame leaves one state at most, however long it was.
    m_fTime = 0;
    m_nAnimState = next;
    return true;
}

void ActorEyelidBehaviors::describe(base::TypeBuilder<ActorEyelidBehaviors>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ActorEyelidBehaviors, m_ControlPos, m_pEyelidNode);
}

void ActorEyelidBehaviorsAnimGroup::AnimData::describe(base::TypeBuilder<AnimData>& type) {
    OVIX_FIELDS(type, AnimData, m_fKeepOpenTime, m_fCloseEyeTime, m_fKeepCloseTime, m_fOpenEyeTime);
}

void ActorEyelidBehaviorsAnimGroup::describe(base::TypeBuilder<ActorEyelidBehaviorsAnimGroup>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ActorEyelidBehaviorsAnimGroup, m_AnimDataList, m_EyelidList);
}

}  // namespace ovix::render
