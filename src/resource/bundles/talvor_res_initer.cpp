#include "resource/bundles/talvor_res_initer.h"

#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "resource/bundles/bundle_asset_provider.h"

namespace ovix::resource {

std::string TalvorResIniter::normalizePath(std::string_view path) {
    std::string normal = base::toLower(path);
    std::ranges::replace(normal, '\\', '/');
    return normal;
}

void TalvorResIniter::init(ERunMode runMode, const Parameters& param, Callback cb) {
    const std::string* url = param.find("url");
    const std::vector<std::string> urls = Helpers::URLs({url ? *url : std::string()});
    const std::string root = (base::Path(common::GameCfg::PersistentDataPath()) / "bundles").string();
    Loger::Info("open localPathRoot: {0}", root);
    Loger::Info("initResourceSystem ...");

    ResourceManagerArgs args;
    args.localPathRoot = root;
    args.devMode = true;
    args.bufferSize = 4096;
    args.useBaseManifest = runMode == ERunMode::ERM_Offline;
    args.bytesPerSecond = 1073741824;
    args.bytesPerSecondIdle = 524288;
    args.assetPathTransformer = &normalizePath;
    args.urls = urls;
    args.password = host::application().setting(passwordSetting);
    args.oninitialize = [] {};
    args.oncomplete = [cb] {
        Loger::Info("initResourceSystem Finished...");
        if (cb) cb();
    };
    ResourceManager::Initialize(args);
}

}  // namespace ovix::resource
