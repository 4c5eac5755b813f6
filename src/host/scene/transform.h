#pragma once

#include <span>
#include <string_view>

#include "host/math/matrix.h"
#include "host/scene/component.h"

namespace host {

/// What a change of parent leaves as it was.
enum class Keep { WorldPose, LocalPose };

/// A scene object's pose and its place in the hierarchy. World values are cached, and a write is seen at once below it.
class Transform final : public Component {
public:
    const Vec3& localPosition() const { return _localPosition; }
    const Quat& localRotation() const { return _localRotation; }
    const Vec3& localScale() const { return _localScale; }
    Vec3 localEulerAngles() const { return toEuler(_localRotation); }
    /// A value that is not finite is refused with an error line, here and in the world setters.
    void setLocalPosition(const Vec3& position);
    void setLocalRotation(const Quat& rotation);
    void setLocalScale(const Vec3& scale);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

    Vec3 position() const { return localToWorld()[3]; }
    Quat rotation() const;
    /// The product of the local scales; exact unless a rotation lies between uneven ones.
    Vec3 worldScale() const;
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setPosition(const Vec3& position);
    void setRotation(const Quat& rotation);
    void setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }

    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }
    Vec3 forward() const { return rotation() * axis::forward; }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return inverted(localToWorld()); }
    /// Points take scale and position; directions take the rotation only.
    Vec3 transformPoint(const Vec3& point) const { return host::transformPoint(localToWorld(), point); }
    Vec3 inverseTransformPoint(const Vec3& point) const { return host::transformPoint(worldToLocal(), point); }
    Vec3 transformDirection(const Vec3& direction) const { return rotation() * direction; }
    Vec3 inverseTransformDirection(const Vec3& direction) const { return glm::conjugate(rotation()) * direction; }

    Ref<Transform> parent() const { return _parent; }
    Transform& root();
    /// Becomes the parent's last child, in the parent's scene. Throws ArgumentError for a parent below this transform,
    /// or one on the other side of the line between templates and scenes.
    void setParent(const Ref<Transform>& parent, Keep keep = Keep::WorldPose);
    /// True for the transform itself too.
    bool isChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(_children.size()); }
    Ref<Transform> child(int index) const { return base::at(_children, index); }
    /// A copy, so that the caller may change the hierarchy while walking it.
    std::vector<Ref<Transform>> children() const { return {_children.begin(), _children.end()}; }
    /// A child by name, or a descendant by a path such as "arm/hand"; active or not.
    Ref<Transform> find(std::string_view path) const;

    static void describe(base::TypeBuilder<Transform>& type);

private:
    friend class SceneObject;
    friend class World;

    void afterLoad() override;
    void destroyNow() override;
    void attachTo(Transform* parent);
    void invalidate();
    void setWorldScale(const Vec3& scale);
    bool accepts(bool finite, std::string_view what) const;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable Mat4 _localToWorld;
    mutable Quat _rotation;
    mutable bool _stale = true;  ///< When set, so is that of every descendant.
};

}  // namespace host
