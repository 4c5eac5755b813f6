/*
 * Sweeps a body by moving each of its solid colliders against each solid collider it does not own,
 * and keeps the shortest travel. The cost is the product of the two counts.
 */
#include "host/physics/rigid_body.h"

#include "base/type_builder.h"

namespace host::physics {

std::optional<RigidBody::SweepHit> RigidBody::sweep(const Vec3& direction, float maxDistance) const {
    const Vec3 heading = normalized(direction);
    std::optional<SweepHit> nearest;
    for (const Collider* own : Collider::allActive()) {
        if (own->isTrigger || !owns(*own)) continue;
        const Shape moving = own->shape();
        for (Collider* other : Collider::allActive()) {
            if (other->isTrigger || owns(*other)) continue;
            const std::optional<float> distance = moving.travelUntil(other->shape(), heading);
            // The strict comparison keeps the first hit found among equal distances.
            if (distance && *distance <= maxDistance && (!nearest || *distance < nearest->distance))
                nearest = SweepHit{other, *distance};
        }
    }
    return nearest;
}

// The nearest body upwards decides, so a collider below a nested body belongs to that one, not to
// this.
bool RigidBody::owns(const Collider& collider) const {
    return collider.sceneObject().getComponentInParents<RigidBody>().get() == this;
}

void RigidBody::describe(base::TypeBuilder<RigidBody>& type) { type.extends<Component>(); }

}  // namespace host::physics
