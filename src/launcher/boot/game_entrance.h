#pragma once

#include <memory>
#include <string>

#include "host/app/routine.h"
#include "host/scene/behaviour.h"

namespace host {
class WebRequest;
}
namespace ovix::resource {
class UAsset;
}

namespace Game {

/// The first code that runs: the behaviour of the first scene. It reads the start-up files, brings up the channel,
/// asks for the version, starts the resource system and the patch, loads the hot-update modules and instantiates the
/// version-update template, which hands over. Until then its per-frame hook pumps the resources and the loading
/// phase. Main thread.
class GameEntrance : public host::Behaviour {
public:
    static constexpr const char* versionUpdateTemplate = "Assets/data/templates/others/versionUpdate.template";
    /// Used when "PlatformCfg.txt" cannot be read.
    static const char* const testPlatformCfg;

    bool _updateResource = true;
    static inline bool s_useAssetBundleInEditor = false;

    static void closeEngineAnalytics();
    host::Routine newIniter();
    static host::Routine initPlatformInfo();
    static void initLocalLanguage();
    static void initCrashReport();
    static bool isReqError(const host::WebRequest& request);
    static void initResourceSystem(std::string res_url, base::Delegate<void()> cb);
    void updateResource();
    void onResUpdateFinished();
    void enterGame();
    void startGameVersion(const std::shared_ptr<ovix::resource::UAsset>& handle);
    void onLoadingProgress(float fProgress, bool isFinished);

    static void describe(base::TypeBuilder<GameEntrance>& type);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    /// The template lives as long as the entrance, and so does what it instantiated.
    std::shared_ptr<ovix::resource::UAsset> _versionTemplate;
};

}  // namespace Game
