#pragma once

#include <span>

#include "host/physics/shape.h"
#include "host/scene/scene_object.h"

namespace host::physics {

/// Gives its object a solid that queries and triggers find, while it is enabled on an active object. Nothing is moved
/// or pushed. Main thread.
class Collider : public Component {
public:
    /// A trigger reports what overlaps it (see TriggerListener) and stops no sweep. Other queries find it as any other.
    bool isTrigger = false;
    Vec3 center;  ///< In the object's own frame.

    /// Where the collider is now.
    virtual Shape shape() const = 0;
    /// The point itself when it is inside.
    Vec3 closestPoint(const Vec3& point) const { return shape().closestPoint(point); }

    /// In the order in which they were enabled. Enabling or disabling one invalidates the span.
    static std::span<Collider* const> allActive();

    static void describe(base::TypeBuilder<Collider>& type);

private:
    void onEnable() final;
    void onDisable() final;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1};

    Shape shape() const override;
    static void describe(base::TypeBuilder<BoxCollider>& type);
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  ///< Scaled by the largest of the object's three scales.

    Shape shape() const override;
    static void describe(base::TypeBuilder<SphereCollider>& type);
};

}  // namespace host::physics
