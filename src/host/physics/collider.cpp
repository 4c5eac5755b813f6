/*
 * Lists the enabled colliders for `allActive` and works out each one's world shape from its
 * transform when asked, so a moved object needs no update here. The list holds plain pointers and
 * owns nothing: `onDisable` has to take a collider out before it is destroyed.
 */
#include "host/physics/collider.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/physics/triggers.h"

namespace host::physics {
namespace {

std::vector<Collider*>& activeColliders() {
    static base::Immortal<std::vector<Collider*>> colliders;
    return *colliders;
}

}  // namespace

std::span<Collider* const> Collider::allActive() { return activeColliders(); }

void Collider::onEnable() {
    activeColliders().push_back(this);
    watchTriggers();
}

void Collider::onDisable() { std::erase(activeColliders(), this); }

// The box takes half extents: a size of 2 at scale 3 reaches 3 from the centre.
Shape BoxCollider::shape() const {
    const Transform& pose = transform();
    return Shape::box(pose.transformPoint(center), pose.rotation(), size * pose.worldScale() * 0.5f);
}

// Absolute scales keep a mirrored object's radius positive: 0.5 at scales 1, -4 and 2 gives 2.
Shape SphereCollider::shape() const {
    const Vec3 scale = glm::abs(transform().worldScale());
    return Shape::sphere(transform().transformPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
}

void Collider::describe(base::TypeBuilder<Collider>& type) {
    type.extends<Component>();
    OVIX_FIELDS(type, Collider, isTrigger, center);
}

void BoxCollider::describe(base::TypeBuilder<BoxCollider>& type) {
    type.extends<Collider>();
    OVIX_FIELDS(type, BoxCollider, size);
}

void SphereCollider::describe(base::TypeBuilder<SphereCollider>& type) {
    type.extends<Collider>();
    OVIX_FIELDS(type, SphereCollider, radius);
}

}  // namespace host::physics
