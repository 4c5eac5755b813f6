#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "host/physics/collider.h"

// Questions about the active colliders, answered from where their transforms are now. Main thread.
namespace host::physics {

/// Bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask allLayers = ~LayerMask();

/// In metres per second squared. Nothing falls by itself: it is for code that simulates.
Vec3& gravity();

/// Both replace the contents of `found`, in the order in which the colliders were enabled. Touching counts. A caller
/// that asks every frame keeps the list, and then nothing is allocated.
void overlapSphere(const Vec3& center, float radius, LayerMask layers, std::vector<Ref<Collider>>& found);
/// The capsule is everything within `radius` of the segment. This is also what a capsule cast of length 0 finds.
void overlapCapsule(const Vec3& start, const Vec3& end, float radius, LayerMask layers,
                    std::vector<Ref<Collider>>& found);

struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;

    static void describe(base::TypeBuilder<RayHit>& type);
};

/// The nearest collider that the ray enters; one that holds its origin is passed over.
std::optional<RayHit> castRay(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                              LayerMask layers = allLayers);

}  // namespace host::physics
