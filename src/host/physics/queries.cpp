/*
 * Answers each query by walking the whole list of active colliders, so its cost grows with their
 * number. The layer test comes first, because it is cheaper than building a collider's shape. The
 * two overlap queries differ only in the test they hand to `collect`, while the ray is a sphere of
 * radius 0 that travels.
 */
#include "host/physics/queries.h"

#include "base/type_builder.h"

namespace host::physics {
namespace {

// With `layers` 0b100 and a collider on layer 2, the shift leaves 1. The layer must be below 32,
// the width of the mask.
bool isOn(const Collider& collider, LayerMask layers) { return (layers >> collider.sceneObject().layer()) & 1; }

template <class Test>
void collect(LayerMask layers, std::vector<Ref<Collider>>& found, Test touches) {
    found.clear();
    for (Collider* collider : Collider::allActive())
        if (isOn(*collider, layers) && touches(collider->shape())) found.emplace_back(collider);
}

}  // namespace

Vec3& gravity() {
    static Vec3 acceleration{0, -9.81f, 0};
    return acceleration;
}

void overlapSphere(const Vec3& center, float radius, LayerMask layers, std::vector<Ref<Collider>>& found) {
    collect(layers, found,
            [sphere = Shape::sphere(center, radius)](const Shape& shape) { return shape.overlaps(sphere); });
}

void overlapCapsule(const Vec3& start, const Vec3& end, float radius, LayerMask layers,
                    std::vector<Ref<Collider>>& found) {
    collect(layers, found, [&](const Shape& shape) { return shape.overlapsCapsule(start, end, radius); });
}

std::optional<RayHit> castRay(const Ray& ray, float maxDistance, LayerMask layers) {
    const Shape tip = Shape::sphere(ray.origin, 0);
    // `travelUntil` needs length 1; with it, distances are in world units however long
    // `ray.direction` is.
    const Vec3 direction = normalized(ray.direction);
    std::optional<RayHit> nearest;
    for (Collider* collider : Collider::allActive()) {
        if (!isOn(*collider, layers)) continue;
        const Shape shape = collider->shape();
        const std::optional<float> distance = tip.travelUntil(shape, direction);
        // On equal distances the collider listed earlier stays.
        if (!distance || *distance > maxDistance || (nearest && *distance >= nearest->distance)) continue;
        const Vec3 point = ray.origin + direction * *distance;
        nearest = RayHit{collider, point, shape.normalAt(point), *distance};
    }
    return nearest;
}

void RayHit::describe(base::TypeBuilder<RayHit>& type) { OVIX_FIELDS(type, RayHit, collider, point, normal, distance); }

}  // namespace host::physics
