// The sample game's hot-update code. The launcher loads it from the content server, calls its entry, and hands it the
// loading screen. It reports its progress, loads its scene through the resource facade, ends the loading phase, and
// then shows each subsystem at work, one step each, and quits: with 0 when every step passed, else with 1.

#include "base/format.h"
#include "base/module.h"
#include "base/type_builder.h"
#include "common/bridge/game_callbacks.h"
#include "common/bridge/hot_update_bridge.h"
#include "common/config/ga_entrance.h"
#include "common/core/job_dispatcher.h"
#include "common/core/loger.h"
#include "extras/debug/frame_rate_overlay.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/gfx/camera.h"
#include "host/modules/native_module.h"
#include "host/scene/behaviour.h"
#include "host/scene/scene_object.h"
#include "launcher/bridges/other_helper.h"
#include "resource/core/resource_manager.h"
#include "resource/core/scene.h"
#include "sample/hot/board.h"
#include "sample/hot/greet_node.h"
#include "sample/hot/sample_step.h"

namespace sample {

void Frame::run(float seconds) {
    ovix::resource::ResourceManager::update();
    ovix::JobDispatcher::Update();
    events.update(seconds);
    if (world) world->update(seconds);
    for (const auto& session : sessions) session->Update();
    for (const auto& processor : std::vector(processors)) processor->Step();
}

void Frame::fixedRun() const {
    if (world) world->fixedUpdate();
}

void Frame::end() {
    for (const auto& session : sessions) session->Destroy();
    sessions.clear();
}

/// Starts the second module, steps the loading bar while the scene loads, closes the loading phase, and then runs
/// the steps until each has its outcome, or the time is up. It drives the second module's frame methods meanwhile.
class SampleGame : public host::Behaviour {
public:
    HotBridge::IGameIniter::ProgressCallback onProgress;

    static void describe(base::TypeBuilder<SampleGame>& type) { type.extends<host::Behaviour>(); }

protected:
    void onCreate() override {
        // Left to the hot-update code: main-thread dispatch queues only from here on, and analytics go out.
        ovix::JobDispatcher::Initialize();
        ovix::common::GaEntrance::Init();
        HotBridge::IOtherAdapter::notifyInitFinished = [] { Loger::Log("sample: the loading phase has ended"); };
        HotBridge::IOtherAdapter::getMainCamera = [] { return host::gfx::Camera::main(); };
        HotBridge::HotUpdateBridge::ILScriptBri->start([] { Loger::Log("sample: the second module runs"); });
        _scene = ovix::resource::ResourceManager::LoadScene(scenePath);
    }

    void onUpdate() override {
        HotBridge::HotUpdateBridge::ILScriptBri->runUpdate();
        _frame.run(host::clock().deltaTime());
        if (_steps.empty())
            showLoading();
        else
            pollSteps();
    }

    void onFixedUpdate() override { _frame.fixedRun(); }
    void onLateUpdate() override { HotBridge::HotUpdateBridge::ILScriptBri->runLateUpdate(); }

private:
    static constexpr int loadingFrames = 20;
    static constexpr float stepSeconds = 20;  ///< What the slowest step may take.
    static constexpr int sceneFrames = 90;    ///< Long enough for the overlay to measure a second.

    void showLoading() {
        _loadingFrame = std::min(_loadingFrame + 1, loadingFrames);
        const bool loaded = _scene->sceneState() == ovix::resource::UScene::SceneState::Loaded;
        onProgress(static_cast<float>(_loadingFrame) / loadingFrames, _loadingFrame == loadingFrames && loaded);
        if (_loadingFrame < loadingFrames || !loaded) return;
        ILBridge::OtherHelper::notifyInitFinished();
        ILBridge::OtherHelper::showIMFPS(true);
        IMFPS::instance->sceneObject().setActive(true);
        _frame.board = std::make_shared<Board>();
        report({true, base::format("the scene {0} is up, loaded through the resource facade", scenePath)});
        startSteps();
    }

    void startSteps() {
        _steps.push_back(tableStep());
        _steps.push_back(entityStep());
        _steps.push_back(graphStep());
        for (auto& step : networkSteps()) _steps.push_back(std::move(step));
        _steps.push_back(soundStep());
        _steps.push_back(fixedPointStep());
        _steps.push_back(sceneStep());
        _outcomes.resize(_steps.size());
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            try {
                _steps[i]->start(_frame);
            } catch (const std::exception& error) {
                _outcomes[i] = {false, base::format("a step could not start: {0}", error.what())};
                report(*_outcomes[i]);
            }
        }
    }

    void pollSteps() {
        _seconds += host::clock().deltaTime();
        ++_sceneFrame;
        bool settled = true;
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            if (_outcomes[i]) continue;
            try {
                _outcomes[i] = _steps[i]->poll(_frame);
            } catch (const std::exception& error) {
                _outcomes[i] = {false, base::format("a step failed: {0}", error.what())};
            }
            if (_outcomes[i]) report(*_outcomes[i]);
            settled = settled && _outcomes[i];
        }
        if (!(settled && _sceneFrame >= sceneFrames) && _seconds < stepSeconds) return;
        const auto failed =
            std::ranges::count_if(_outcomes, [](const auto& outcome) { return !outcome || !outcome->passed; });
        if (!settled) report({false, base::format("a step had no outcome in {0} s", stepSeconds)});
        report({failed == 0, base::format("{0} of {1} steps passed", _steps.size() - failed, _steps.size())});
        _frame.end();
        host::application().quit(failed ? 1 : 0);
    }

    /// Logs the outcome, and shows it on the board.
    void report(const Step::Outcome& outcome) const {
        if (outcome.passed)
            Loger::Log("sample: " + outcome.text);
        else
            Loger::LogError("sample: " + outcome.text);
        if (_frame.board) _frame.board->add(outcome.text, outcome.passed);
    }

    ovix::resource::ScenePtr _scene;
    Frame _frame;
    std::vector<std::unique_ptr<Step>> _steps;
    std::vector<std::optional<Step::Outcome>> _outcomes;
    int _loadingFrame = 0;
    int _sceneFrame = 0;
    float _seconds = 0;
};

}  // namespace sample

// The launcher looks the entry up by this name.
namespace ovix::hot::Enterance {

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
            game->addComponent<sample::SampleGame>(
                [&](sample::SampleGame& game) { game.onProgress = std::move(onProgress); });
        };
    }

    static void describe(base::TypeBuilder<HotEnterance>& type) { type.method("init", &HotEnterance::init); }
};

}  // namespace ovix::hot::Enterance

extern "C" int ovixModuleEntry(int hostInterfaceVersion, base::Module& registry) {
    if (hostInterfaceVersion != host::modules::moduleInterfaceVersion) return host::modules::moduleInterfaceVersion;
    registry.add<ovix::hot::Enterance::HotEnterance, sample::SampleGame, sample::Greet>();
    return host::modules::moduleInterfaceVersion;
}
