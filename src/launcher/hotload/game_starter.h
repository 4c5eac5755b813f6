#pragma once

#include "common/bridge/game_callbacks.h"
#include "common/core/behaviour_base.h"
#include "host/scene/behaviour.h"
#include "host/ui/text.h"

namespace HotBridge {

/// Fills `HotUpdateBridge` with the launcher's adapters before the hot-update code starts.
struct HotUpdateBridgeIniter {
    static void init();
};

}  // namespace HotBridge

namespace Game {

/// The behaviour of the version-update template: it makes the persistent object "gameStart" with its starter.
class VersionUpdate : public host::Behaviour {
public:
    host::Ref<host::ui::Text> progressDesc;  ///< Set in the template; the start shows its progress elsewhere.
    bool _isDoUpdate = false;

    void preLogin();
    void updateVerNew() { preLogin(); }
    void onVarohUpdateApk();
    void onComfirmUpdate() { _isDoUpdate = true; }
    void onStartCallback(float, bool) {}

    static void describe(base::TypeBuilder<VersionUpdate>& type);

protected:
    void onCreate() override;
};

/// Hands the game over to the hot-update code: the bridges, its two start-up delegates and the progress callback of
/// the loading screen. Lives on "gameStart" for the rest of the process. Main thread.
class GameStarter : public Engine::BehaviourBase {
public:
    using ProgressCallback = HotBridge::IGameIniter::ProgressCallback;

    bool _updateResource = true;
    static inline bool _useLocalRes = true;

    /// The argument is not used: the hot-update code always gets this starter's own progress callback.
    void doStart(ProgressCallback startCallback);
    void init();
    void enterGame();
    void onLoadingProgress(float fProgress, bool isFinished);
    void initHotEntrance() {}

    static void describe(base::TypeBuilder<GameStarter>& type);

private:
    ProgressCallback _startCallback;
};

}  // namespace Game
