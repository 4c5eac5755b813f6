#pragma once

#include <cstdint>
#include <vector>

#include "host/gfx/material.h"
#include "host/math/color.h"
#include "host/scene/behaviour.h"

namespace host::physics {
class RigidBody;
}

// Behaviours of developers' test scenes only: they time queries, steer test movers and switch materials, and write
// to the log. Main thread.
namespace ovix::extras {

/// Times sweep tests of its object's rigid body along its forward direction whenever Space goes down.
class MeshCollisionTest : public host::Behaviour {
public:
    std::int32_t testCount = 1;
    float collisionCheckDistance = 10;
    bool aboutToCollide = false;  ///< What the last press found.
    float distanceToCollision = 0;

    static void describe(base::TypeBuilder<MeshCollisionTest>& type);

protected:
    void onCreate() override;

private:
    void onUpdate() override;

    host::Ref<host::physics::RigidBody> _body;
};

/// An attractor: a sphere that changes how movers inside it fly.
class TestCtrl : public host::Behaviour {
public:
    enum class CtrlType : std::int32_t { type_1 = 0, type_2 = 1, type_3 = 2 };

    CtrlType ctrlType = CtrlType::type_1;
    float radiu = 10;
    float moveSpeed = 0;  ///< Not used.
    float moveTime = 0;   ///< Not used.
    float mount = 1;      ///< How fast a pulled mover turns towards the attractor.

    /// Within `radiu` of the attractor, its surface included.
    bool Contain(const host::Vec3& point) const;

    static void describe(base::TypeBuilder<TestCtrl>& type);
};

/// A mover that flies straight until it enters its attractor, which then stops it (`type_1`), swings it round and in
/// (`type_2`) or pulls it in (`type_3`). It keeps a trail of where it has been.
class TestFly : public host::Behaviour {
public:
    host::Ref<TestCtrl> ctrl;
    host::Vec3 speed{0};  ///< Velocity.
    float grabpower = 10;
    host::Vec3 grabspeed{0};
    float grabraduis = 250;
    float maxgrabspeed = 0;
    float rotateSpeed = 10;
    float totaltime = 10;
    float lefttime = 0;
    float totalangle = 0;
    float leftangle = 0;
    float sign = 0;
    bool grab = false;
    host::Vec3 grabpos{0};
    std::vector<host::Vec3> _pos;             ///< The trail.
    host::Color color = host::colors::white;  ///< Of the trail.
    // Authored on the test scenes, but not used.
    float aaa = 5;
    float maxspeed = 30;
    float deltaTime = 0;
    host::Vec3 _startPos{0};

    static void describe(base::TypeBuilder<TestFly>& type);

protected:
    void onFirstFrame() override;

private:
    void onUpdate() override;
    void pull(float frameTime);
    void orbit(float frameTime);
};

/// Switches the models under its object to a shadow-test material, or their shadow casting on or off.
class TestTools : public host::Behaviour {
public:
    enum class ShadowCastingMode : std::int32_t { Off = 0, On = 1 };

    host::Ref<host::gfx::Material> m_pShadowMaterial;
    ShadowCastingMode m_nShadowCastingMode = ShadowCastingMode::On;

    void SetAllChildModelToShadowMaterial();
    void SetAllChildModelShadowCasterState();

    static void describe(base::TypeBuilder<TestTools>& type);
};

}  // namespace ovix::extras
