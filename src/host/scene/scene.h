#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/app/operation.h"
#include "host/scene/object.h"

namespace host {

class SceneObject;

/// A handle of a loaded scene. It turns invalid when the scene is unloaded. Main thread.
class Scene {
public:
    Scene() = default;

    /// Where new objects go. There always is one: at first an empty scene without a path.
    static Scene active();
    /// By its path or its name, ignoring case; invalid when no such scene is loaded.
    static Scene find(std::string_view pathOrName);

    explicit operator bool() const;
    friend bool operator==(const Scene&, const Scene&) = default;

    std::string path() const;
    /// The file's name without its extension.
    std::string name() const;
    std::vector<Ref<SceneObject>> roots() const;
    /// False for an invalid scene.
    bool makeActive() const;

private:
    friend class World;
    explicit Scene(int id) : _id(id) {}

    int _id = 0;
};

enum class LoadSceneMode {
    Single = 0,  ///< Unloads every other scene first.
    Additive = 1,
};

/// Loads a ".scene" file from the open bundles or the built-in resources. Throws FileNotFoundError, or FormatError
/// naming the file; the loaded scenes are then untouched.
Scene loadScene(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
/// Loads at the start of the next frame. A failure is logged, and gives an invalid scene.
std::shared_ptr<Request<Scene>> loadSceneAsync(std::string path, LoadSceneMode mode = LoadSceneMode::Single);
/// Unloads at the start of the next frame; an invalid scene just completes.
std::shared_ptr<Operation> unloadSceneAsync(Scene scene);

}  // namespace host
