#pragma once

#include <functional>

#include "host/scene/scene.h"
#include "host/scene/transform.h"

namespace host {

enum class Inactive { Skip, Include };

/// A named node of a scene, or of a template, with a transform and other components.
///
/// A template is a hierarchy that belongs to no scene: it is never active and none of its hooks run.
class SceneObject final : public Object {
public:
    /// An active root of the active scene.
    static Ref<SceneObject> create(std::string name = "New Scene Object");
    /// The root of a new template, which lasts until it is destroyed.
    static Ref<SceneObject> createTemplate(std::string name);
    /// The first active object of that name, or with a path such as "hero/arm", in any scene.
    static Ref<SceneObject> find(std::string_view name);

    /// For the same calls on an object as on its components.
    SceneObject& sceneObject() { return *this; }
    Transform& transform() const { return *_transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);

    /// 0 to 31, of this object alone. Throws OutOfRangeError.
    int layer() const { return _layer; }
    void setLayer(int layer);
    std::string tag;

    /// Invalid for a template.
    Scene scene() const;
    bool isTemplate() const { return !scene(); }
    /// Moves the hierarchy that holds this object out of reach of scene loads.
    void keepAcrossScenes();
    /// For the helpers that code makes for itself: kept across scenes, and passed over by `findComponents`.
    void hide();
    bool isHidden() const { return _hidden; }

    template <std::derived_from<Component> T>
    Ref<T> addComponent() {
        return addComponent<T>([](T&) {});
    }
    /// `configure(T&)` sets fields once the component is attached and before any of its hooks.
    template <std::derived_from<Component> T, std::invocable<T&> Configure>
    Ref<T> addComponent(Configure configure) {
        T* const component = new T();
        attach(std::shared_ptr<Component>(static_cast<Component*>(component)));
        configure(*component);
        static_cast<Component*>(component)->refresh();
        return component;
    }
    /// Throws ArgumentError for a type that is no component, or cannot be created.
    Ref<Component> addComponent(const base::Type& type);

    /// The first component that is a T, which may be a base class.
    template <class T>
    Ref<T> getComponent() const {
        return findComponent<T>();
    }
    Ref<Component> getComponent(const base::Type& type) const;
    /// As `getComponent`, also for an interface. The pointer is good until the end of the frame.
    template <class T>
    T* findComponent() const {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    template <class T>
    Ref<T> getOrAddComponent() {
        const Ref<T> found = getComponent<T>();
        return found ? found : addComponent<T>();
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const {
        std::vector<Ref<T>> found;
        collect(found);
        return found;
    }
    /// The same into a list that it empties first, for callers that keep its storage from frame to frame.
    template <class T>
    void getComponents(std::vector<Ref<T>>& found) const {
        found.clear();
        collect(found);
    }

    /// This object first, then its descendants depth first. `Skip` passes over descendants that are switched off.
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        search(inactive, [&found](SceneObject& object) {
            object.collect(found);
            return false;
        });
        return found;
    }
    template <class T>
    Ref<T> getComponentInChildren(Inactive inactive = Inactive::Skip) const {
        const SceneObject* owner = search(inactive, [](SceneObject& object) { return object.findComponent<T>(); });
        return owner ? owner->findComponent<T>() : nullptr;
    }
    /// This object first, then its ancestors.
    template <class T>
    Ref<T> getComponentInParents() const {
        for (const Transform* each = _transform; each; each = each->_parent)
            if (T* found = each->sceneObject().findComponent<T>()) return found;
        return nullptr;
    }

    /// The first object, in the order of `getComponentsInChildren`, that `matches`; it must not change the hierarchy.
    SceneObject* search(Inactive inactive, const std::function<bool(SceneObject&)>& matches) const;

    static void describe(base::TypeBuilder<SceneObject>& type);

private:
    friend class Component;
    friend class Transform;
    friend class World;

    SceneObject() = default;

    template <class T>
    void collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : _components)
            if (auto* fitting = dynamic_cast<T*>(component.get())) found.emplace_back(fitting);
    }

    void attach(std::shared_ptr<Component> component);
    void detach(Component& component);
    /// Recomputes the activity of this subtree, then runs the hooks that follow from it.
    void refreshActivity();
    void propagateActivity(std::vector<Component*>& affected);
    void collectSubtree(std::vector<SceneObject*>& objects);
    /// Runs the closing hooks of this subtree. False when there were none left to run.
    bool retireSubtree();
    void destroyNow() override;

    std::vector<std::shared_ptr<Component>> _components;  ///< The transform first.
    Transform* _transform = nullptr;
    Scene _scene;  ///< Of a root; the others are in their root's.
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _hidden = false;
    bool _dying = false;
};

/// A deep copy of an object, its descendants and their components, named with "(Clone)" appended. Stored fields are
/// copied; references among the copied objects point to the copies, and assets stay shared. The copy keeps the local
/// pose under `parent`, or becomes a root of the active scene. Hooks run once the whole copy stands. Throws
/// ArgumentError without an original.
Ref<SceneObject> instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent = nullptr,
                             Keep keep = Keep::LocalPose);

/// The first object of any scene that `matches`: oldest root first, then depth first. Hidden ones are passed over.
SceneObject* searchScenes(Inactive inactive, const std::function<bool(SceneObject&)>& matches);

template <class T>
Ref<T> findComponent(Inactive inactive = Inactive::Skip) {
    const SceneObject* owner = searchScenes(inactive, [](SceneObject& object) { return object.findComponent<T>(); });
    return owner ? owner->findComponent<T>() : nullptr;
}

template <class T>
std::vector<Ref<T>> findComponents(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> found;
    searchScenes(inactive, [&found](SceneObject& object) {
        for (Ref<T>& component : object.getComponents<T>()) found.push_back(std::move(component));
        return false;
    });
    return found;
}

/// Calls the described method `method(std::string)`, or `method()`, on each component of the active object of that
/// name, at the start of the next frame. A message that nobody takes is logged. Any thread.
void sendMessage(std::string objectName, std::string method, std::string argument);

}  // namespace host
