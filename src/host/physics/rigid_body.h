#pragma once

#include <optional>

#include "host/physics/collider.h"

namespace host::physics {

/// Makes one body of the colliders on its object and below it, down to the next body. It has no dynamics.
class RigidBody final : public Component {
public:
    struct SweepHit {
        Ref<Collider> collider;
        float distance = 0;
    };

    /// The first collider that the body would meet if it moved that way, without moving it. Triggers, and colliders
    /// that it overlaps already, are passed over.
    std::optional<SweepHit> sweep(const Vec3& direction, float maxDistance) const;

    static void describe(base::TypeBuilder<RigidBody>& type);

private:
    bool owns(const Collider& collider) const;
};

}  // namespace host::physics
