/*
 * Brings up the package back end: it creates the main package, starts the initialising routine for
 * the chosen run mode and installs the provider that serves assets from that package. The routines
 * wait for the package and then call the caller's callback, so `init` does not itself wait for the
 * package to be ready. In network mode the address is completed with a platform folder and shared
 * through `GameCfg::res_url`. The nested services answer the package's questions about shipped
 * files and download addresses.
 */
#include "resource/package/pkg_res_initer.h"

#include "base/error.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "common/core/routine_executor.h"
#include "host/app/application.h"
#include "host/package/package_manager.h"
#include "host/package/streaming_folder.h"
#include "resource/core/content_address.h"
#include "resource/core/job_scheduler.h"
#include "resource/core/resource_manager.h"
#include "resource/package/bundle_asset_provider.h"
#include "resource/package/game_decryption_services.h"

namespace GameCommonNs {

using host::package::PackageManager;
using ovix::common::GameCfg;

bool PkgResIniter::PackagedFileQuery::query(std::string_view packageName, std::string_view fileName) {
    // `generic_string` joins the parts with forward slashes on every platform, so the lookup does
    // not depend on the separator of the system.
    return host::package::StreamingFolder::fileExists(
        (base::Path(rootStreamPath) / std::string(packageName) / std::string(fileName)).generic_string());
}

std::string PkgResIniter::DefaultDeliveryQuery::getFilePath(std::string_view, std::string_view) {
    throw base::NotImplementedError("Nothing is delivered beside the application");
}

// The order matters. The parameters are stored before the run mode reads "url" from them, and the
// package is created before the routines receive it and before the provider's constructor looks it
// up.
void PkgResIniter::init(ERunMode runMode, const Parameters& param, Callback cb) {
    _param = param;
    initPackage();
    initRunMode(runMode, std::move(cb));
    initTalvorProvider();
}

void PkgResIniter::initPackage() {
    PackageManager::initialize();
    _mainPackage = PackageManager::createPackage(GameCfg::mainPak);
    PackageManager::setDefaultPackage(_mainPackage);
}

void PkgResIniter::initRunMode(ERunMode runMode, Callback cb) {
    switch (runMode) {
        case ERunMode::ERM_Network: {
            // A missing "url" parameter is passed on as an empty text.
            const std::string* url = _param.find("url");
            RoutineExecutor::DoStartRoutine(initNetworkMode(_mainPackage, url ? *url : "", std::move(cb)));
            break;
        }
        case ERunMode::ERM_Offline:
            RoutineExecutor::DoStartRoutine(initOfflineMode(_mainPackage, std::move(cb)));
            break;
        case ERunMode::ERM_Editor: RoutineExecutor::DoStartRoutine(initEditorMode(_mainPackage, std::move(cb))); break;
    }
}

void PkgResIniter::initTalvorProvider() {
    // The scheduler is started before the provider becomes reachable, since releasing its assets
    // goes through the scheduler.
    ovix::resource::JobScheduler::Initialize();
    ovix::resource::ResourceManager::setProvider(std::make_shared<BundleAssetProvider>());
}

// The package and the callback are taken by value because the routine outlives the call that
// starts it; references could dangle after the first yield.
host::Routine PkgResIniter::initEditorMode(std::shared_ptr<host::package::AssetPackage> package, Callback cb) {
    // Temporaries inside a yielded expression are not safe with every compiler: each step is a statement of its own.
    host::package::EditorSimulateModeParameters parameters{PackageManager::editorSimulateBuild(GameCfg::mainPak)};
    const auto initializing = package->initializeAsync(std::move(parameters));
    co_yield initializing;
    if (cb) cb();
}

host::Routine PkgResIniter::initOfflineMode(std::shared_ptr<host::package::AssetPackage> package, Callback cb) {
    // Offline bundles get the decryption services on every platform, unlike in network mode.
    host::package::OfflinePlayModeParameters parameters{std::make_shared<GameDecryptionServices>()};
    const auto initializing = package->initializeAsync(std::move(parameters));
    co_yield initializing;
    if (cb) cb();
}

// The url is taken as a string of its own for the same reason as the package: the routine keeps it
// beyond the caller's local values.
host::Routine PkgResIniter::initNetworkMode(std::shared_ptr<host::package::AssetPackage> package, std::string url,
                                            Callback cb) {
    // Must be set before the remote services are made, which take their addresses from it.
    GameCfg::res_url = appendPlatformUrl(url);
    Loger::Log("资源url：" + GameCfg::res_url);
    host::package::StreamingFolder::initialize();

    const host::Application& application = host::application();
    host::package::HostPlayModeParameters parameters;
    parameters.buildinQueryServices = std::make_shared<PackagedFileQuery>();
    // Only the Windows player reads encrypted bundles in this mode.
    if (application.platform == host::Platform::Windows && !application.isEditor)
        parameters.decryptionServices = std::make_shared<GameDecryptionServices>();
    // The main and the fallback address are the same, so a fallback request goes to the same place
    // as the first.
    parameters.remoteServices = std::make_shared<RemoteServicesImpl>(GameCfg::res_url, GameCfg::res_url);
    parameters.deliveryQueryServices = std::make_shared<DefaultDeliveryQuery>();

    const auto initializing = package->initializeAsync(std::move(parameters));
    co_yield initializing;
    if (initializing->status() == host::package::EOperationStatus::Succeed)
        Loger::Log("资源包初始化成功！");
    else
        Loger::LogError("资源包初始化失败：" + initializing->error());
    // Runs after a failure as well as after a success. The callback gets no argument, so it learns
    // that initialising has ended, not how.
    if (cb) cb();
}

std::string PkgResIniter::RemoteServicesImpl::getRemoteMainURL(std::string_view fileName) {
    return ovix::resource::joinUrl(_hostUrl, fileName);
}

std::string PkgResIniter::RemoteServicesImpl::getRemoteFallbackURL(std::string_view fileName) {
    return ovix::resource::joinUrl(_fallUrl, fileName);
}

std::string PkgResIniter::GetPlatformName(host::Platform platform) {
    // The editor on Windows uses the "android" folder, while a Windows player and every other
    // platform use the folder of their own platform.
    if (platform == host::Platform::Windows && host::application().isEditor) return "android";
    return std::string(ovix::resource::platformFolder(platform));
}

// The platform asked for is the one the application runs on, so the editor exception above applies
// to the resource address too.
std::string PkgResIniter::appendPlatformUrl(std::string_view url) {
    return ovix::resource::joinUrl(url, GetPlatformName(host::application().platform));
}

}  // namespace GameCommonNs
