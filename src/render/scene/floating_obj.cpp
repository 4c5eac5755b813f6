/*
 * Moves a target around this object's position and turns it, step by step while playing. Movement
 * and rotation each have a timer of their own: when it runs out, a new random force or turning
 * speed and a new period are drawn. Init draws the first values and puts the target on the anchor,
 * and DoUpdate then advances both with the frame's time.
 */
#include "render/scene/floating_obj.h"

#include <algorithm>
#include <cmath>

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/math/random.h"
#include "host/math/rotation.h"

namespace ovix::render {
namespace {

float draw(const host::Vec2& range) { return host::Random::shared().range(range.x, range.y); }

/// 0 when a period begins and ends, 1 half-way; a period of no length gives 0.
float bell(float left, float length) {
    // With a length of 4, 4 left gives 0, 3 left gives 0.5 and 2 left gives 1.
    if (!(length > 0)) return 0;
    return 1 - std::abs(2 * left / length - 1);
}

}  // namespace

void FloatingObj::onUpdate() {
    if (host::application().isPlaying) DoUpdate();
}

void FloatingObj::Init() {
    // If the target is assigned only later, the timers are still 0, so the first step draws the
    // values.
    if (!m_pTargetObj) return;
    CalculateRandomForce();
    CalculateRandomRoteValue();
    RandomTime();
    RandomTime_Rote();
    m_vecCurrentVelocity = {};
    m_pTargetObj->setPosition(transform().position());
    m_pTargetObj->setLocalRotation(host::Quat(1, 0, 0, 0));
}

void FloatingObj::DoUpdate() {
    if (!m_pTargetObj) return;
    const float dt = host::clock().deltaTime();
    DoMove(dt);
    DoRote(dt);
}

void FloatingObj::DoMove(float deltaTime) {
    m_fCurrentTime -= deltaTime;
    // Redrawing before the bell is read makes the new force start at strength 0, without a jerk.
    if (m_fCurrentTime <= 0) {
        CalculateRandomForce();
        RandomTime();
    }
    const float c = bell(m_fCurrentTime, m_fCurrentTime_Recode);
    host::Transform& target = *m_pTargetObj;
    const host::Vec3 pull = (transform().position() - target.position()) * m_fCenterSpringValue;
    // Damping acts once per call, unscaled by time. From rest, with force 2 at c = 0.5, pull -1
    // and a step of 0.1, velocity becomes (0.5 - 1) * 0.1 * 0.8 = -0.04, and the position then
    // moves by -0.004.
    m_vecCurrentVelocity = (m_vecCurrentVelocity + (m_vecRandomForce * (c * c) + pull) * deltaTime) * (1 - m_fDamping);
    target.setPosition(target.position() + m_vecCurrentVelocity * deltaTime);
}

void FloatingObj::DoRote(float deltaTime) {
    m_fCurrentRoteTime -= deltaTime;
    if (m_fCurrentRoteTime <= 0) {
        CalculateRandomRoteValue();
        RandomTime_Rote();
    }
    host::Transform& target = *m_pTargetObj;
    const float speed = glm::length(m_vecRandomRoteSpeed);
    // Without a speed there is no axis, and so no turn.
    if (speed > 0) {
        // Speeds (3, 4, 0) mean 5 degrees per second about (0.6, 0.8, 0).
        const float degrees = speed * bell(m_fCurrentRoteTime, m_fCurrentRoteTime_Recode) * deltaTime;
        target.setLocalRotation(target.localRotation() * host::angleAxis(degrees, m_vecRandomRoteSpeed / speed));
    }
    const float back = std::min(0.95f, deltaTime / m_fResetRoteValue);
    target.setLocalRotation(host::slerpClamped(host::Quat(1, 0, 0, 0), target.localRotation(), back));
}

void FloatingObj::CalculateRandomForce() {
    const float x = draw(m_RandomForceX);
    const float y = draw(m_RandomForceY);
    const float z = draw(m_RandomForceZ);
    m_vecRandomForce = {x, y, z};
}

void FloatingObj::CalculateRandomRoteValue() {
    const float x = draw(m_RandomRoteValueX);
    const float y = draw(m_RandomRoteValueY);
    const float z = draw(m_RandomRoteValueZ);
    m_vecRandomRoteSpeed = {x, y, z};
}

// Both fields must take the same draw, as bell compares them.
void FloatingObj::RandomTime() { m_fCurrentTime = m_fCurrentTime_Recode = draw(m_ChangeRandomForceTime); }

void FloatingObj::RandomTime_Rote() {
    m_fCurrentRoteTime = m_fCurrentRoteTime_Recode = draw(m_ChangeRandomRoteValueTime);
}

void FloatingObj::describe(base::TypeBuilder<FloatingObj>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, FloatingObj, m_pTargetObj, m_fCenterSpringValue, m_fDamping, m_fResetRoteValue,
                m_ChangeRandomForceTime, m_ChangeRandomRoteValueTime, m_RandomForceX, m_RandomForceY, m_RandomForceZ,
                m_RandomRoteValueX, m_RandomRoteValueY, m_RandomRoteValueZ);
}

}  // namespace ovix::render
