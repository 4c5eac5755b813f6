#include "host/scene/world.h"

#include "base/immortal.h"
#include "host/app/clock.h"

namespace host {

World& World::instance() {
    static base::Immortal<World> world;
    return *world;
}

World::World() {
    addScene("");  // The persistent one.
    activeScene = addScene("");
}

SceneObject& World::create(std::string name) {
    const std::shared_ptr<SceneObject> object(new SceneObject());
    const auto transform = std::make_shared<Transform>();
    object->setName(std::move(name));
    object->_transform = transform.get();
    object->attach(transform);
    _objects.emplace(object->instanceId(), object);
    return *object;
}

void World::setScene(SceneObject& root, Scene scene) {
    if (LoadedScene* previous = find(root._scene)) previous->roots.erase(root.instanceId());
    root._scene = scene;
    if (LoadedScene* next = find(scene)) next->roots.emplace(root.instanceId(), &root);
}

Scene World::addScene(std::string path) {
    _scenes[++_lastSceneId].path = std::move(path);
    return Scene(_lastSceneId);
}

World::LoadedScene* World::find(Scene scene) {
    const auto found = _scenes.find(scene._id);
    return found == _scenes.end() ? nullptr : &found->second;
}

std::vector<Scene> World::scenes() const {
    std::vector<Scene> all;
    for (const auto& [id, scene] : _scenes) all.push_back(Scene(id));
    return all;
}

void World::unload(Scene scene) {
    if (!scene || scene == persistentScene()) return;
    // First, so that what the dying objects create has somewhere to go.
    if (scene == activeScene) {
        const std::vector<Scene> all = scenes();
        const auto heir =
            std::ranges::find_if(all, [&](Scene each) { return each != scene && each != persistentScene(); });
        activeScene = heir != all.end() ? *heir : addScene("");
    }
    for (const Ref<SceneObject>& root : scene.roots())
        if (root && root->scene() == scene) destroyImmediately(root);
    // A hook may have taken an object off its dying parent.
    for (const Ref<SceneObject>& orphan : scene.roots()) destroyImmediately(orphan);
    _scenes.erase(scene._id);
}

void World::bury(SceneObject& object) {
    setScene(object, Scene());
    _deadComponents.insert(_deadComponents.end(), object._components.begin(), object._components.end());
    _deadObjects.push_back(std::move(_objects.extract(object.instanceId()).mapped()));
}

void World::endFrame() {
    // By index: a destruction hook may doom more objects, which go in this frame too.
    for (std::size_t i = 0; i < _doomed.size(); ++i)
        if (!(_doomed[i].second > clock().preciseTime())) destroyImmediately(std::exchange(_doomed[i].first, nullptr));
    std::erase_if(_doomed, [](const auto& entry) { return !entry.first; });
    freeTheDead();
}

void World::freeTheDead() {
    while (!_deadComponents.empty()) {
        const auto components = std::exchange(_deadComponents, {});
        const auto objects = std::exchange(_deadObjects, {});
        // Somebody may still share a component; it must not find its way back to a freed owner.
        for (const auto& component : components) component->_owner = nullptr;
    }
}

void World::destroyEverything() {
    // Dying objects may create others, as lazily made singletons do; a few rounds see those off too.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        std::map<int, Ref<SceneObject>> oldestFirst;
        for (const auto& [id, object] : _objects) oldestFirst.emplace(id, object.get());
        for (const auto& [id, object] : oldestFirst)
            if (object) destroyImmediately(&object->transform().root().sceneObject());
        freeTheDead();
    }
    _doomed.clear();
}

}  // namespace host
