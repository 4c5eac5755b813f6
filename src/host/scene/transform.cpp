/*
 * Stores a pose relative to the parent and derives world values from it on demand. Local setters
 * mark the subtree stale, and localToWorld() rebuilds the cached matrix and rotation at the next
 * read, parents first. World setters convert into the parent's space and end in the local ones,
 * which check and invalidate for them.
 */
#include "host/scene/transform.h"

#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/scene/world.h"

namespace host {

bool Transform::accepts(bool finite, std::string_view what) const {
    if (!finite) logError(base::format("The {0} given to {1} is not finite", what, name()), this);
    return finite;
}

void Transform::setLocalPosition(const Vec3& position) {
    if (!accepts(isFinite(position), "position")) return;
    _localPosition = position;
    invalidate();
}

void Transform::setLocalRotation(const Quat& rotation) {
    if (!accepts(isFinite(rotation), "rotation")) return;
    // Kept at unit length because setRotation() uses the conjugate as the inverse.
    _localRotation = normalized(rotation);
    invalidate();
}

void Transform::setLocalScale(const Vec3& scale) {
    if (!accepts(isFinite(scale), "scale")) return;
    _localScale = scale;
    invalidate();
}

void Transform::invalidate() {
    // Stale already means that the descendants are stale too, so repeated writes between two reads
    // walk the subtree once.
    if (std::exchange(_stale, true)) return;
    for (Transform* child : _children) child->invalidate();
}

const Mat4& Transform::localToWorld() const {
    if (std::exchange(_stale, false)) {
        const Mat4 local = trs(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->localToWorld() * local : local;
        // Relies on the line before: the parent's localToWorld() has just refreshed its _rotation.
        _rotation = _parent ? _parent->_rotation * _localRotation : _localRotation;
    }
    return _localToWorld;
}

Quat Transform::rotation() const {
    localToWorld();
    return _rotation;
}

Vec3 Transform::worldScale() const { return _parent ? _parent->worldScale() * _localScale : _localScale; }

void Transform::setPosition(const Vec3& position) {
    setLocalPosition(_parent ? _parent->inverseTransformPoint(position) : position);
}

void Transform::setRotation(const Quat& rotation) {
    setLocalRotation(_parent ? glm::conjugate(_parent->rotation()) * rotation : rotation);
}

void Transform::setWorldScale(const Vec3& scale) {
    const Vec3 inherited = _parent ? _parent->worldScale() : Vec3(1);
    Vec3 local;
    // A wanted 6 under an inherited 2 gives 3. Below a parent scaled to 0 no local value could
    // restore the axis, so it gets 0 instead of a division by zero.
    for (int i = 0; i < 3; ++i) local[i] = inherited[i] != 0 ? scale[i] / inherited[i] : 0;
    setLocalScale(local);
}

Transform& Transform::root() { return _parent ? _parent->root() : *this; }

bool Transform::isChildOf(const Transform& ancestor) const {
    return this == &ancestor || (_parent && _parent->isChildOf(ancestor));
}

void Transform::setParent(const Ref<Transform>& parent, Keep keep) {
    Transform* const next = parent.get();
    SceneObject& object = sceneObject();
    if (next == _parent || object._dying) return;
    // Both checks precede the first change, so a throw leaves the hierarchy as it was. isChildOf()
    // counts the transform itself, which rules out self-parenting.
    if (next && next->isChildOf(*this)) throw base::ArgumentError(name() + " cannot go below itself");
    if (next && next->sceneObject().isTemplate() != object.isTemplate())
        throw base::ArgumentError(name() + " cannot move between a template and a scene");

    // Read before attachTo(), after which world values follow the new parent.
    const Vec3 worldPosition = position(), scale = worldScale();
    const Quat worldRotation = rotation();
    // A scene lists its roots only: an object going below a parent gets the empty Scene and so
    // leaves the list.
    World::instance().setScene(object, next ? Scene() : object.scene());
    attachTo(next);
    if (keep == Keep::WorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        setWorldScale(scale);
    }
    object.refreshActivity();
}

void Transform::attachTo(Transform* parent) {
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    invalidate();
}

Ref<Transform> Transform::find(std::string_view path) const {
    // For "arm/hand" a child named "arm" searches for "hand". If it finds none, the next child
    // named "arm" is tried.
    const std::size_t slash = path.find('/');
    for (Transform* child : _children) {
        if (child->name() != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        if (const Ref<Transform> found = child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::afterLoad() {
    _localRotation = normalized(_localRotation);
    invalidate();
}

void Transform::destroyNow() { logError("A transform goes only with its scene object: " + name(), this); }

void Transform::describe(base::TypeBuilder<Transform>& type) {
    type.extends<Component>().abstract();
    type.field("localPosition", &Transform::_localPosition);
    type.field("localRotation", &Transform::_localRotation);
    type.field("localScale", &Transform::_localScale);
}

}  // namespace host
