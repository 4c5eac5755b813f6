#include "common/config/game_cfg.h"

#include "base/immortal.h"
#include "common/config/game_cfg_define.h"
#include "common/core/loger.h"
#include "host/app/application.h"

namespace ovix::common {
namespace {

std::string persistentFolder() { return host::application().persistentDataPath + "/"; }

}  // namespace

void GameCfg::InitCfg() {
    _PersistentDataPath = persistentFolder();
    OS = GameCfgDefine::OS_Android;
    StreamingDataPath = host::application().streamingPath + "/";
}

void GameCfg::InitMainVersionFileName(std::string_view ptTag) {
    MainVersionFileName = base::format("{0}_{1}.txt", "android_v", ptTag);
    Loger::Log("main server version Name:" + MainVersionFileName);
}

const std::string& GameCfg::PersistentDataPath() {
    if (_PersistentDataPath.empty()) _PersistentDataPath = persistentFolder();
    return _PersistentDataPath;
}

std::string& GameCfg::LogFolder() {
    static base::Immortal<std::string> folder(host::application().persistentDataPath + "/loger/");
    return *folder;
}

std::string GameCfg::getBaseUrl(bool useSpareUrl) { return (useSpareUrl ? serverSpareAddr : serverAddr) + "/"; }

std::optional<std::string> GameCfg::getLocalLang(std::string_view key) {
    const std::string* text = localLanguageMaps.find(key);
    return text ? std::optional(*text) : std::nullopt;
}

}  // namespace ovix::common
