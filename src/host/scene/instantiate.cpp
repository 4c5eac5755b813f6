/*
 * Clones a hierarchy in two passes over an inert template: first the objects and components, then
 * their field values. The copy then gets its pose, scene and parent, and activation comes last, so
 * its hooks find all of that in place.
 */
#include "base/deep_copy.h"
#include "base/type_builder.h"
#include "host/scene/world.h"

namespace host {
namespace {

/// Copies a hierarchy as a template, so that no hook sees it half made.
class TemplateCopier {
public:
    Ref<SceneObject> copy(SceneObject& original) {
        const Ref<SceneObject> root = SceneObject::createTemplate(original.name() + "(Clone)");
        try {
            // The first pass must finish before the second, since a field may refer to an object
            // that is copied later.
            copyShape(original, *root);
            copyFields();
        } catch (...) {
            // Children are attached before they are filled, so destroying the root takes the
            // unfinished tree with it.
            destroyImmediately(root);
            throw;
        }
        return root;
    }

private:
    void copyShape(SceneObject& original, SceneObject& twin) {
        _twins[&original] = &twin;
        twin.setActive(original.activeSelf());
        twin.setLayer(original.layer());
        twin.tag = original.tag;
        for (const Ref<Component>& component : original.getComponents<Component>()) {
            // An object already has its transform, so the twin's own is paired up and none is
            // added.
            const bool isTransform = component == &original.transform();
            Component* const made = isTransform ? &twin.transform() : twin.addComponent(component->dynamicType()).get();
            _twins[component.get()] = made;
            _components.emplace_back(component.get(), made);
        }
        for (const Ref<Transform>& child : original.transform().children()) {
            const Ref<SceneObject> childTwin = SceneObject::createTemplate(child->name());
            childTwin->transform().setParent(&twin.transform(), Keep::LocalPose);
            copyShape(child->sceneObject(), *childTwin);
        }
    }

    void copyFields() {
        base::typeOf<Transform>();  // Described even in a program that registers no types.
        // A reference into the hierarchy moves to the twin, and any other stays. A copied door
        // that refers to its own handle gets the new handle, but one that refers to a player
        // outside keeps that player. Null is not in the map and stays null.
        const std::function remap = [this](base::Object* referent) {
            const auto twin = _twins.find(referent);
            return twin == _twins.end() ? referent : twin->second;
        };
        for (const auto& [original, twin] : _components)
            base::copyStoredFields(base::viewOf(*original), base::viewOf(*twin), remap);
    }

    std::unordered_map<base::Object*, base::Object*> _twins;
    std::vector<std::pair<Component*, Component*>> _components;
};

}  // namespace

Ref<SceneObject> instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent, Keep keep) {
    if (!original) throw base::ArgumentError("The object to instantiate is null");
    const Ref<SceneObject> copy = TemplateCopier().copy(*original);
    Transform& transform = copy->transform();
    // The copy has no parent yet, so its local pose is its world pose. For an original at local x
    // = 1 under a parent at x = 10, without rotation or scaling, 11 is set here and `setParent`
    // preserves it. With `LocalPose` the copied fields already hold the right values.
    if (keep == Keep::WorldPose) {
        transform.setLocalPosition(original->transform().position());
        transform.setLocalRotation(original->transform().rotation());
        transform.setLocalScale(original->transform().worldScale());
    }
    // Without a parent, the copy goes to the active scene, not to the original's.
    World::instance().setScene(*copy, parent ? parent->sceneObject().scene() : Scene::active());
    transform.setParent(parent, keep);
    if (copy) World::instance().activate(*copy);
    return copy;
}

}  // namespace host
