#pragma once

#include <cstdint>
#include <vector>

#include "host/math/color.h"
#include "host/scene/behaviour.h"

// An attractor and the movers that fly into it, for developers' test scenes. Main thread.
namespace ovix::extras {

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

}  // namespace ovix::extras
