#include "extras/debug/test_fly.h"

#include <algorithm>
#include <cmath>

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/math/random.h"
#include "host/math/rotation.h"
#include "host/scene/transform.h"

namespace ovix::extras {
namespace {

/// Closer than this, a mover lands on its attractor.
constexpr float landing = 5;

}  // namespace

bool TestCtrl::Contain(const host::Vec3& point) const { return glm::distance(point, transform().position()) <= radiu; }

void TestCtrl::describe(base::TypeBuilder<TestCtrl>& type) {
    type.extends<host::Behaviour>();
    type.field("ctrlType", &TestCtrl::ctrlType);
    type.field("radiu", &TestCtrl::radiu);
    type.field("moveSpeed", &TestCtrl::moveSpeed);
    type.field("moveTime", &TestCtrl::moveTime);
    type.field("mount", &TestCtrl::mount);
}

void TestFly::onFirstFrame() {
    host::Random& random = host::Random::shared();
    const float r = random.value(), g = random.value(), b = random.value();
    color = {r, g, b, 1};
}

void TestFly::onUpdate() {
    const float frameTime = host::clock().deltaTime();
    _pos.push_back(transform().position());
    if (!ctrl || !ctrl->Contain(transform().position())) {
        grab = false;
        transform().setPosition(transform().position() + speed * frameTime);
        return;
    }
    switch (ctrl->ctrlType) {
        case TestCtrl::CtrlType::type_1: break;
        case TestCtrl::CtrlType::type_2: orbit(frameTime); break;
        case TestCtrl::CtrlType::type_3: pull(frameTime); break;
    }
}

void TestFly::pull(float frameTime) {
    const host::Vec3 position = transform().position();
    const host::Vec3 target = ctrl->transform().position();
    const float d = glm::distance(position, target);
    // On the attractor there is no direction to pull in or turn to.
    if (d == 0) return;
    const host::Vec3 direction = (target - position) / d;
    if (d <= grabraduis) {
        maxgrabspeed = std::max(-std::log(d / grabraduis), maxgrabspeed);
        grabspeed = direction * maxgrabspeed * grabpower;
        speed += grabspeed;
    }
    host::Quat turn = host::fromToRotation(speed, direction);
    turn.z *= frameTime * ctrl->mount / d;
    speed = turn * speed;
    transform().setPosition(d < landing ? target : position + speed * frameTime);
    if (glm::dot(speed, speed) > 0) transform().setRotation(host::lookRotation(speed));
}

void TestFly::orbit(float frameTime) {
    const host::Vec3 position = transform().position();
    const host::Vec3 target = ctrl->transform().position();
    const host::Vec3 offset = position - target;
    const float d = glm::length(offset);
    if (d < landing) {
        transform().setPosition(target);
        return;
    }
    if (!grab) {
        // Entering: the angle between the flight and the way in decides how long and how far it swings.
        const host::Vec3 direction = -offset / d;
        const float along = glm::length(speed) > 0 ? glm::dot(glm::normalize(speed), direction) : 1.0f;
        const float angle = std::acos(std::clamp(along, -1.0f, 1.0f));
        const float side = glm::cross(speed, direction).z;
        sign = angle == 0 ? 0.0f : side > 0 ? 1.0f : -1.0f;
        lefttime = totaltime * (std::sin(angle) + 1) / 2;
        totalangle = leftangle = 2 * glm::degrees(angle);
        grabpos = position;
        grab = true;
    }
    lefttime = std::max(lefttime - frameTime, 0.0f);
    leftangle = std::max(leftangle - rotateSpeed * frameTime, 0.0f);
    // It swings about the attractor, never outside a radius that shrinks to nothing as its time runs out.
    const float radius = totaltime > 0 ? ctrl->radiu * lefttime / totaltime : 0;
    const host::Vec3 swung = host::angleAxis(sign * rotateSpeed * frameTime, host::axis::forward) * offset;
    const float length = glm::length(swung);
    transform().setPosition(length > radius ? target + swung * (radius / length) : target + swung);
}

void TestFly::describe(base::TypeBuilder<TestFly>& type) {
    type.extends<host::Behaviour>();
    type.field("ctrl", &TestFly::ctrl);
    type.field("speed", &TestFly::speed);
    type.field("grabpower", &TestFly::grabpower);
    type.field("grabraduis", &TestFly::grabraduis);
    type.field("rotateSpeed", &TestFly::rotateSpeed);
    type.field("totaltime", &TestFly::totaltime);
    type.field("aaa", &TestFly::aaa);
    type.field("maxspeed", &TestFly::maxspeed);
}

}  // namespace ovix::extras
