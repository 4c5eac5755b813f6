/*
 * Implements Scene as a bare id that is looked up in World when a call needs the scene's data, so
 * a stale handle finds nothing and gives empty results. Loading by path fetches the file and hands
 * it to the loadScene overload for files; the asynchronous forms put the same work off to the next
 * frame.
 */
#include "host/scene/scene.h"

#include "host/app/deferred.h"
#include "host/assets/asset_folder.h"
#include "host/assets/bundle.h"
#include "host/scene/scene_file.h"
#include "host/scene/world.h"

namespace host {

Scene Scene::active() { return World::instance().activeScene; }

Scene Scene::find(std::string_view pathOrName) {
    const std::string wanted = normalizedAssetPath(pathOrName);
    for (const Scene scene : World::instance().scenes()) {
        // A scene without a path has no name either, as the name is cut from the path.
        if (scene.path().empty()) continue;
        if (normalizedAssetPath(scene.path()) == wanted || normalizedAssetPath(scene.name()) == wanted) return scene;
    }
    return {};
}

Scene::operator bool() const { return World::instance().find(*this) != nullptr; }

std::string Scene::path() const { return *this ? World::instance().find(*this)->path : std::string(); }

std::string Scene::name() const { return base::Path(path()).stem(); }

std::vector<Ref<SceneObject>> Scene::roots() const {
    std::vector<Ref<SceneObject>> all;
    if (const World::LoadedScene* scene = World::instance().find(*this))
        for (const auto& [id, root] : scene->roots) all.emplace_back(root);
    return all;
}

bool Scene::makeActive() const {
    // The persistent scene is refused as well, since new objects go to the active scene and would
    // then outlast scene loads.
    if (!*this || *this == World::instance().persistentScene()) return false;
    World::instance().activeScene = *this;
    return true;
}

Scene loadScene(std::string_view path, LoadSceneMode mode) {
    const std::shared_ptr<Bundle> bundle = Bundle::holding(path);
    const std::optional<AssetFile> file = (bundle ? *bundle : builtinResources()).readFile(path);
    if (!file) throw base::FileNotFoundError(base::format("The scene {0} is in no open bundle and not built in", path));
    return loadScene(*file, mode);
}

std::shared_ptr<Request<Scene>> loadSceneAsync(std::string path, LoadSceneMode mode) {
    // The closure owns the path, because the parameter is gone by the time the load runs.
    return deferToNextFrame([path = std::move(path), mode] { return loadScene(path, mode); });
}

std::shared_ptr<Operation> unloadSceneAsync(Scene scene) {
    return deferToNextFrame([scene] {
        World::instance().unload(scene);
        return true;
    });
}

}  // namespace host
