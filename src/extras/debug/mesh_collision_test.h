#pragma once

#include <cstdint>

#include "host/scene/behaviour.h"

namespace host::physics {
class RigidBody;
}

namespace ovix::extras {

/// Times sweep tests of its object's rigid body along its forward direction whenever Space goes down.
/// For developers' test scenes; it writes to the log. Main thread.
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

}  // namespace ovix::extras
