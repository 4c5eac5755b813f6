// The sample game's hot-update code. The launcher loads it from the content server, calls its entry, and hands it the
// loading screen; it reports its progress, ends the loading phase, shows the sample scene for a moment and quits.

#include "base/module.h"
#include "base/type_builder.h"
#include "common/bridge/game_callbacks.h"
#include "common/bridge/hot_update_bridge.h"
#include "common/core/loger.h"
#include "extras/debug/frame_rate_overlay.h"
#include "host/app/application.h"
#include "host/modules/native_module.h"
#include "host/scene/behaviour.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "launcher/bridges/other_helper.h"

namespace ovix::hot {

/// Starts the second module, steps the loading bar to its end, closes the loading phase, loads the scene with the
/// frame-rate overlay and quits after a few frames. It drives the second module's frame methods meanwhile.
class SampleGame : public host::Behaviour {
public:
    HotBridge::IGameIniter::ProgressCallback onProgress;

    static void describe(base::TypeBuilder<SampleGame>& type) { type.extends<host::Behaviour>(); }

protected:
    void onCreate() override {
        HotBridge::IOtherAdapter::notifyInitFinished = [] { Loger::Log("sample: the loading phase has ended"); };
        HotBridge::HotUpdateBridge::ILScriptBri->start([] { Loger::Log("sample: the second module runs"); });
    }

    void onUpdate() override {
        ++_frames;
        const auto& scripts = HotBridge::HotUpdateBridge::ILScriptBri;
        scripts->runUpdate();
        if (_frames <= loadingFrames) {
            onProgress(static_cast<float>(_frames) / loadingFrames, _frames == loadingFrames);
            if (_frames == loadingFrames) {
                ILBridge::OtherHelper::notifyInitFinished();
                host::loadScene(sceneName);
                ILBridge::OtherHelper::showIMFPS(true);
                IMFPS::instance->sceneObject().setActive(true);
                Loger::Log("sample: the scene is up");
            }
        } else if (_frames == loadingFrames + sceneFrames)
            host::application().quit(0);
    }

    void onLateUpdate() override { HotBridge::HotUpdateBridge::ILScriptBri->runLateUpdate(); }

private:
    static constexpr int loadingFrames = 20;
    static constexpr int sceneFrames = 90;  // Long enough for the overlay to measure a second.
    static constexpr const char* sceneName = "sample_scene.scene";
    int _frames = 0;
};

namespace Enterance {

/// The entry that the launcher calls once the modules are loaded.
class HotEnterance {
public:
    static void init() {
        Loger::Log("sample: entered the hot-update code");
        HotBridge::IGameIniter::startInit = [] { Loger::Log("sample: startInit"); };
        HotBridge::IGameIniter::enterGame = [](HotBridge::IGameIniter::ProgressCallback onProgress) {
            Loger::Log("sample: enterGame");
            const host::Ref<host::SceneObject> game = host::SceneObject::create("sampleGame");
            game->keepAcrossScenes();
            game->addComponent<SampleGame>([&](SampleGame& sample) { sample.onProgress = std::move(onProgress); });
        };
    }

    static void describe(base::TypeBuilder<HotEnterance>& type) { type.method("init", &HotEnterance::init); }
};

}  // namespace Enterance
}  // namespace ovix::hot

extern "C" int ovixModuleEntry(int hostInterfaceVersion, base::Module& registry) {
    if (hostInterfaceVersion != host::modules::moduleInterfaceVersion) return host::modules::moduleInterfaceVersion;
    registry.add<ovix::hot::Enterance::HotEnterance, ovix::hot::SampleGame>();
    return host::modules::moduleInterfaceVersion;
}
