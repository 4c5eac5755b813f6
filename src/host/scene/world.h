#pragma once

#include <map>
#include <unordered_map>

#include "host/scene/scene_object.h"

namespace host {

/// Owns every scene object, knows the loaded scenes, and carries out deferred destruction. Internal to the host.
class World {
public:
    struct LoadedScene {
        std::string path;
        std::map<int, SceneObject*> roots;  ///< By instance id, so oldest first.
    };

    static World& instance();
    World();

    /// The root of a new template.
    SceneObject& create(std::string name);
    /// Makes a root the member of `scene`, or of none. It runs no hooks.
    void setScene(SceneObject& root, Scene scene);
    /// Runs the hooks of a root that has entered a scene.
    void activate(SceneObject& root) { root.refreshActivity(); }

    Scene activeScene = Scene();
    /// Holds what survives scene loads.
    Scene persistentScene() const { return Scene(1); }
    Scene addScene(std::string path);
    /// Null for an invalid scene.
    LoadedScene* find(Scene scene);
    std::vector<Scene> scenes() const;
    void unload(Scene scene);

    void destroyLater(Ref<Object> object, double time) { _doomed.emplace_back(std::move(object), time); }
    /// Both keep what was destroyed in memory until the frame ends.
    void bury(SceneObject& object);
    void bury(std::shared_ptr<Component> component) { _deadComponents.push_back(std::move(component)); }
    void endFrame();
    void destroyEverything();

private:
    void freeTheDead();

    std::unordered_map<int, std::shared_ptr<SceneObject>> _objects;
    std::map<int, LoadedScene> _scenes;
    int _lastSceneId = 0;
    std::vector<std::pair<Ref<Object>, double>> _doomed;
    std::vector<std::shared_ptr<SceneObject>> _deadObjects;
    std::vector<std::shared_ptr<Component>> _deadComponents;
};

}  // namespace host
