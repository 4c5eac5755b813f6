/*
 * Creates, finds, activates and destroys the nodes of the hierarchy, and delivers messages to them
 * by name. Whether a node is active is a cached flag: refreshActivity first recomputes it down the
 * subtree and then refreshes the components it collected, because their hooks may call back into
 * this code. Destruction keeps a fixed order: mark as dying, switch off, retire components until a
 * pass finds no new ones, then unlink, mark destroyed and hand the memory to World.
 */
#include "host/scene/scene_object.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"
#include "host/scene/layers.h"
#include "host/scene/world.h"

namespace host {

Ref<SceneObject> SceneObject::create(std::string name) {
    SceneObject& object = World::instance().create(std::move(name));
    // The scene comes first: a root without one counts as inactive, and refreshActivity would
    // change nothing.
    World::instance().setScene(object, Scene::active());
    object.refreshActivity();
    return &object;
}

Ref<SceneObject> SceneObject::createTemplate(std::string name) { return &World::instance().create(std::move(name)); }

namespace {

SceneObject* searchRoots(Inactive inactive, const std::function<bool(SceneObject&)>& matches) {
    // Keyed by instance id, which merges the roots of all scenes into one order, oldest first.
    std::map<int, SceneObject*> roots;
    for (const Scene scene : World::instance().scenes()) {
        const auto& own = World::instance().find(scene)->roots;
        roots.insert(own.begin(), own.end());
    }
    for (const auto& [id, root] : roots) {
        if (inactive == Inactive::Skip && !root->activeInHierarchy()) continue;
        if (SceneObject* found = root->search(inactive, matches)) return found;
    }
    return nullptr;
}

/// Whether the object's name, after those of its nearest ancestors, spells the path.
bool endsPath(const Transform& transform, std::string_view path) {
    // Comparing the whole text first also finds an object whose own name contains a slash.
    if (transform.name() == path) return true;
    const std::size_t slash = path.rfind('/');
    if (slash == path.npos || transform.name() != path.substr(slash + 1)) return false;
    return transform.parent() ? endsPath(*transform.parent(), path.substr(0, slash)) : slash == 0;
}

}  // namespace

Ref<SceneObject> SceneObject::find(std::string_view name) {
    return searchRoots(Inactive::Skip, [name](SceneObject& object) { return endsPath(object.transform(), name); });
}

SceneObject* searchScenes(Inactive inactive, const std::function<bool(SceneObject&)>& matches) {
    // A hidden object is not matched itself, but the search still goes on to its children.
    return searchRoots(inactive, [&](SceneObject& object) { return !object.isHidden() && matches(object); });
}

SceneObject* SceneObject::search(Inactive inactive, const std::function<bool(SceneObject&)>& matches) const {
    if (SceneObject& self = _transform->sceneObject(); matches(self)) return &self;
    for (const Transform* child : _transform->_children) {
        // Tests the child's own switch, not activeInHierarchy, so that Skip also works inside a
        // template, where nothing is active in the hierarchy.
        if (inactive == Inactive::Skip && !child->sceneObject()._activeSelf) continue;
        if (SceneObject* found = child->sceneObject().search(inactive, matches)) return found;
    }
    return nullptr;
}

void SceneObject::setActive(bool active) {
    _activeSelf = active;
    refreshActivity();
}

void SceneObject::refreshActivity() {
    // One list serves all calls, nested ones above their caller's share, so that switching objects does not allocate.
    static base::Immortal<std::vector<Component*>> list;
    std::vector<Component*>& affected = *list;
    const std::size_t first = affected.size();
    propagateActivity(affected);
    // Goes by index because a hook may switch other objects and so grow the list, which can move
    // its storage. If this call owns entries 0 to 2, a nested one starts at 3 and cuts the list
    // back to 3 before it returns.
    for (std::size_t i = first, end = affected.size(); i < end; ++i) affected[i]->refresh();
    affected.resize(first);
}

void SceneObject::propagateActivity(std::vector<Component*>& affected) {
    const Transform* const parent = _transform->_parent;
    // A child follows its parent's flag, so the parent must be up to date first; a root is active
    // only in a scene.
    const bool active = _activeSelf && !_dying && (parent ? parent->sceneObject()._activeInHierarchy : bool(_scene));
    // An unchanged flag ends the descent, since the descendants depend on nothing else above them.
    // It also keeps components from being refreshed for no reason.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    for (const auto& component : _components) affected.push_back(component.get());
    for (const Transform* child : _transform->_children) child->sceneObject().propagateActivity(affected);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer >= layerCount) base::throwOutOfRange(layer, layerCount);
    _layer = layer;
}

Scene SceneObject::scene() const { return _transform->root().sceneObject()._scene; }

void SceneObject::keepAcrossScenes() {
    World& world = World::instance();
    if (!isTemplate()) world.setScene(_transform->root().sceneObject(), world.persistentScene());
}

void SceneObject::hide() {
    _hidden = true;
    // Only a root is moved. A hidden child stays in its parent's scene, as moving it would take
    // the whole hierarchy along.
    if (!_transform->_parent) keepAcrossScenes();
}

Ref<Component> SceneObject::addComponent(const base::Type& type) {
    if (!base::typeOf<Component>().isAssignableFrom(type) || !type.operations().create)
        throw base::ArgumentError(type.fullName() + " cannot be added as a component");
    const auto component = std::static_pointer_cast<Component>(type.create());
    // Attached before the refresh, so the component has its owner when its hooks run.
    attach(component);
    component->refresh();
    return component.get();
}

Ref<Component> SceneObject::getComponent(const base::Type& type) const {
    for (const auto& component : _components) {
        const base::Type* own = component->findDynamicType();
        if (own && type.isAssignableFrom(*own)) return component.get();
    }
    return nullptr;
}

void SceneObject::attach(std::shared_ptr<Component> component) {
    if (isDestroyed()) base::throwNullReference("destroyed engine object");
    component->_owner = this;
    _components.push_back(std::move(component));
}

void SceneObject::detach(Component& component) {
    const auto found = std::ranges::find(_components, &component, &std::shared_ptr<Component>::get);
    // World takes over the ownership before the slot is erased, so the component is not freed here
    // while one of its own hooks may be running. The component must be one of this object's.
    World::instance().bury(std::move(*found));
    _components.erase(found);
}

void SceneObject::collectSubtree(std::vector<SceneObject*>& objects) {
    objects.push_back(this);
    for (const Transform* child : _transform->_children) child->sceneObject().collectSubtree(objects);
}

bool SceneObject::retireSubtree() {
    std::vector<SceneObject*> subtree;
    collectSubtree(subtree);
    bool any = false;
    for (SceneObject* object : subtree) {
        // An earlier hook may have taken it elsewhere.
        if (object->isDestroyed() || !object->_transform->isChildOf(*_transform)) continue;
        object->_dying = true;
        // Works on a copy of the list, as hooks may add or remove components; the copied pointers
        // also keep each one alive during its call.
        for (const auto& component : std::vector(object->_components)) {
            // Only components that were not yet dying count. A component added by a hook makes
            // destroyNow do another pass, and a pass without new ones ends its loop.
            any |= !component->_dying;
            component->retire();
        }
    }
    return any;
}

void SceneObject::destroyNow() {
    // A hook that destroys the same object again returns here instead of starting over.
    if (std::exchange(_dying, true)) return;
    // Every hook runs while the whole subtree can still be reached; what the hooks add to it goes too.
    refreshActivity();
    while (!isDestroyed() && retireSubtree()) continue;
    // A hook may have destroyed an ancestor, which has then already taken this object with it.
    if (isDestroyed()) return;

    std::vector<SceneObject*> subtree;
    // Collected afresh, because the hooks may have added objects to the subtree or moved some
    // away.
    collectSubtree(subtree);
    // Unlinks the top only, so that a surviving parent keeps no pointer to it; the links inside
    // the subtree stay.
    _transform->attachTo(nullptr);
    for (SceneObject* object : subtree) {
        object->markDestroyed();
        for (const auto& component : object->_components) component->markDestroyed();
        World::instance().bury(*object);
    }
}

void SceneObject::describe(base::TypeBuilder<SceneObject>& type) { type.extends<Object>(); }

namespace {

void deliverMessage(const std::string& objectName, const std::string& methodName, const base::Value& argument) {
    const Ref<SceneObject> object = SceneObject::find(objectName);
    bool taken = false;
    for (const Ref<Component>& component :
         object ? object->getComponents<Component>() : std::vector<Ref<Component>>()) {
        // The list holds Refs, so a component destroyed by an earlier receiver tests false and is
        // passed over.
        const base::Type* type = component ? component->findDynamicType() : nullptr;
        const base::Method* method = type ? type->findMethod(methodName) : nullptr;
        if (!method) continue;
        taken = true;
        // A method without parameters gets an argument list of length 0, others get the one
        // string.
        guarded([&] { method->call(component.get(), {&argument, method->parameters.empty() ? 0u : 1u}); });
    }
    if (!taken) logError(base::format("The message {0} to {1} has no receiver", methodName, objectName));
}

}  // namespace

void sendMessage(std::string objectName, std::string method, std::string argument) {
    // The closure owns all three strings, since it runs after the caller has returned. The object
    // is looked up only on delivery, so it may be created, renamed or switched off in between.
    frameLoop().post([objectName = std::move(objectName), method = std::move(method),
                      argument = base::Value(std::move(argument))] { deliverMessage(objectName, method, argument); });
}

}  // namespace host
