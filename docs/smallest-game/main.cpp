// The smallest game's hot-update code. The launcher calls `init` once the modules are loaded; at the hand-over it
// runs `enterGame`, from which this module loads its scene through the resource facade, ends the loading phase and
// from then on drives the one per-frame call that it needs.

#include "base/module.h"
#include "base/type_builder.h"
#include "common/bridge/game_callbacks.h"
#include "common/core/loger.h"
#include "host/modules/native_module.h"
#include "host/scene/behaviour.h"
#include "host/scene/scene_object.h"
#include "launcher/bridges/other_helper.h"
#include "resource/core/resource_manager.h"
#include "resource/core/scene.h"

namespace mygame {

/// Lives across scenes from the hand-over on. Main thread.
class Game : public host::Behaviour {
public:
    HotBridge::IGameIniter::ProgressCallback onProgress;

    static void describe(base::TypeBuilder<Game>& type) { type.extends<host::Behaviour>(); }

protected:
    void onCreate() override {
        HotBridge::IOtherAdapter::notifyInitFinished = [] { Loger::Log("mygame: in the game"); };
        _scene = ovix::resource::ResourceManager::LoadScene("Assets/mygame/cube.scene");
    }

    void onUpdate() override {
        // After the hand-over nothing of the client drains the resource system's queue but the game.
        ovix::resource::ResourceManager::update();
        if (_entered || _scene->sceneState() != ovix::resource::UScene::SceneState::Loaded) return;
        _entered = true;
        onProgress(1, true);
        ILBridge::OtherHelper::notifyInitFinished();
    }

private:
    ovix::resource::ScenePtr _scene;
    bool _entered = false;
};

}  // namespace mygame

// The launcher looks the entry up by this name.
namespace ovix::hot::Enterance {

class HotEnterance {
public:
    static void init() {
        HotBridge::IGameIniter::startInit = [] { Loger::Log("mygame: startInit"); };
        HotBridge::IGameIniter::enterGame = [](HotBridge::IGameIniter::ProgressCallback onProgress) {
            const host::Ref<host::SceneObject> game = host::SceneObject::create("mygame");
            game->keepAcrossScenes();
            game->addComponent<mygame::Game>([&](mygame::Game& each) { each.onProgress = std::move(onProgress); });
        };
    }

    static void describe(base::TypeBuilder<HotEnterance>& type) { type.method("init", &HotEnterance::init); }
};

}  // namespace ovix::hot::Enterance

extern "C" int ovixModuleEntry(int hostInterfaceVersion, base::Module& registry) {
    if (hostInterfaceVersion != host::modules::moduleInterfaceVersion) return host::modules::moduleInterfaceVersion;
    registry.add<ovix::hot::Enterance::HotEnterance, mygame::Game>();
    return host::modules::moduleInterfaceVersion;
}
