#include "launcher/patch/package_downloader.h"

#include "base/format.h"
#include "common/config/ga_entrance.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "common/core/routine_executor.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/assets/asset.h"
#include "host/package/asset_package.h"
#include "host/package/package_manager.h"
#include "host/package/resource_downloader.h"
#include "launcher/patch/game_loading.h"
#include "launcher/patch/loading_helper.h"
#include "launcher/patch/progress_mgr.h"
#include "launcher/screens/game_entrance_confirm_panel.h"
#include "launcher/screens/loading_inner_panel.h"
#include "resource/core/asset_list_data.h"
#include "resource/core/resource_manager.h"
#include "resource/download/download_worker.h"
#include "resource/package/local_file_checker.h"

namespace Game {
namespace {

using host::package::EOperationStatus;
using ovix::common::GameCfg;
using Panel = GameEntranceConfirmPanel;

constexpr int parallelTransfers = 10;
constexpr int retriesPerFile = 3;
constexpr float operationTimeout = 60;

void recordStep(int step) { ovix::common::GaEntrance::addNewGaLog(ovix::common::GATypeEntrance::enterData, step); }

std::shared_ptr<host::package::AssetPackage> mainPackage() {
    return host::package::PackageManager::getPackage(GameCfg::mainPak);
}

void setBar(float fraction) { LoadingHelper::setProgress(fraction); }

}  // namespace

std::string PackageDownloader::megabytes(std::int64_t bytes) {
    return base::format("{0:N2}", static_cast<float>(bytes) / 1024.0f / 1024.0f);
}

std::string PackageDownloader::sizeText(std::int64_t currentBytes, std::int64_t totalBytes, float speed) {
    return base::format("{0:N2}", speed < 0 ? 0.0f : speed) + "Kb/s (" + megabytes(currentBytes) + " MB/" +
           megabytes(totalBytes) + " MB)";
}

bool PackageDownloader::isMobileNetwork() { return host::application().reachability == host::Reachability::Carrier; }

void PackageDownloader::reset() {
    _downloadingState = ELoadState::ELS_Downloading;
    _otherPogress = _mainPogress = 0;
    _timeRecord = 1;
    _curDownloadSize = _totalDownloadSize = -1;
}

void PackageDownloader::start(Callback finishedCb) {
    _finishedCb = std::move(finishedCb);
    _bundlePatchInfo = {};
    reset();
    _running = RoutineExecutor::DoStartRoutine(UpdatePackageVersion(shared_from_this()));
}

void PackageDownloader::startDownloadPkg() {
    reset();
    _running = RoutineExecutor::DoStartRoutine(UpdatePackageVersion(shared_from_this()));
}

void PackageDownloader::update() {
    switch (_downloadingState) {
        case ELoadState::ELS_Downloading: updateDownloadState(); break;
        case ELoadState::ELS_Prepare:
        case ELoadState::ELS_Loading: updateLoadingState(); break;
        case ELoadState::ELS_None: break;
    }
}

void PackageDownloader::updateDownloadState() {
    _timeRecord += host::clock().deltaTime();
    if (_timeRecord < 1) return;
    _timeRecord -= 1;
    _downloadSize = _curDownloadSize;
    if (_totalDownloadSize > 0) {
        setBar(static_cast<float>(static_cast<double>(_curDownloadSize) / static_cast<double>(_totalDownloadSize)));
        if (_curDownloadSize >= _totalDownloadSize) _downloadingState = ELoadState::ELS_Loading;
    } else if (_totalDownloadSize == 0)
        _downloadingState = ELoadState::ELS_Loading;
}

void PackageDownloader::updateLoadingState() { setBar(ProgressMgr::Instance().getPercent()); }

void PackageDownloader::OnDownloadProgress(int, int, std::int64_t totalDownloadBytes, std::int64_t currentDownloadBytes,
                                           float speed) {
    _curDownloadSize = currentDownloadBytes;
    _totalDownloadSize = totalDownloadBytes;
    showLoadingText("update_res_info", sizeText(currentDownloadBytes, totalDownloadBytes, speed));
}

void PackageDownloader::onFinished() {
    recordStep(7);
    showLoadingText("client_ver_suc");
    if (const Callback finished = _finishedCb) finished();
}

void PackageDownloader::startAnalyUIPack(ovix::resource::BundleInfoList bundles) {
    if (audit) {
        startDownload(bundles);
        return;
    }
    const std::weak_ptr<PackageDownloader> weak = weak_from_this();
    _pkgAnalyse = std::make_shared<UIPackageAnalyse>();
    // The analysis adds nothing: the given bundles are downloaded as they are.
    _pkgAnalyse->start([weak, bundles = std::move(bundles)](ovix::resource::BundleInfoList) {
        if (const auto self = weak.lock()) self->startDownload(bundles);
    });
}

void PackageDownloader::startDownload(const ovix::resource::BundleInfoList& bundles) {
    for (const auto& bundle : bundles) ovix::resource::ResourceManager::IsBundleAvailable(bundle->name);
    startDownloadImpl(bundles);
}

void PackageDownloader::startDownloadImpl(const ovix::resource::BundleInfoList& bundles) {
    const std::weak_ptr<PackageDownloader> weak = weak_from_this();
    ovix::resource::JobList tasks = ovix::resource::ResourceManager::EnsureBundles(bundles, [weak] {
        if (const auto self = weak.lock()) self->onFinished();
    });
    for (const auto& task : tasks) Loger::Log("download task:" + task->name());
    _downloadingState = ELoadState::ELS_Downloading;
    _curDownloadSize = _totalDownloadSize = -1;
    _bundlePatchInfo.setTasks(std::move(tasks));
}

void PackageDownloader::mergeBundle(ovix::resource::BundleInfoList& into, const ovix::resource::BundleInfoList& from) {
    for (const auto& bundle : from)
        if (std::ranges::none_of(into, [&](const auto& held) { return held->name == bundle->name; }))
            into.push_back(bundle);
}

// Each failed step starts over on a later frame, in one loop, so a server that stays down costs no stack.
host::Routine PackageDownloader::UpdatePackageVersion(std::shared_ptr<PackageDownloader> self) {
    for (;;) {
        const auto package = mainPackage();
        std::string error = "no package " + GameCfg::mainPak;
        if (package) {
            const auto operation = package->updatePackageVersionAsync(true, operationTimeout);
            co_yield operation;
            if (operation->status() == EOperationStatus::Succeed) {
                const std::string version = operation->packageVersion;
                const auto manifestDone = std::make_shared<bool>(false);
                co_yield UpdatePackageManifest(self, version, manifestDone);
                if (!*manifestDone) continue;

                FileList files;
                if (GameCfg::full_pack != 1) {
                    const auto list = std::make_shared<std::vector<std::string>>();
                    co_yield loadPkgDownloadFiles(list);
                    files = *list;
                }
                Loger::Log("Updated package Version : " + version);
                co_yield Download(self, std::move(files), true, true);
                self->onFinished();
                co_return;
            }
            error = operation->error();
        } else
            co_yield host::nextFrame;
        host::package::PackageManager::setCacheBusting(true);
        Loger::LogError(error);
        Loger::Log("重新更新PackageVersion");
    }
}

host::Routine PackageDownloader::UpdatePackageManifest(std::shared_ptr<PackageDownloader>, std::string version,
                                                       std::shared_ptr<bool> succeeded) {
    const auto package = mainPackage();
    std::string error = "no package " + GameCfg::mainPak;
    if (package) {
        const auto operation = package->updatePackageManifestAsync(version, true, operationTimeout);
        co_yield operation;
        if (operation->status() == EOperationStatus::Succeed) {
            *succeeded = true;
            co_return;
        }
        error = operation->error();
    }
    host::package::PackageManager::setCacheBusting(true);
    Loger::LogError(error);
    Loger::Log("重新更新PackageVersion");
}

host::Routine PackageDownloader::loadPkgDownloadFiles(std::shared_ptr<std::vector<std::string>> assetFiles) {
    assetFiles->clear();
    const auto package = mainPackage();
    if (!package) co_return;
    const auto handle = package->loadAssetAsync(GameCommonNs::AssetListData::packagedPath);
    co_yield handle;
    // Without a list nothing is downloaded by it and the patch still finishes; the log says why.
    const std::string listPath(GameCommonNs::AssetListData::packagedPath);
    try {
        const auto text = handle->isValid() && handle->isDone() ? handle->assetObject().as<host::TextAsset>() : nullptr;
        if (!text)
            Loger::LogError("no asset list " + listPath + ": " + handle->error());
        else if (const auto list = GameCommonNs::AssetListData::ReadFromEx(text->text()))
            list->foreachAllAssets([&](const std::string& path) {
                GameCommonNs::LocalFileChecker::addLocalFile(path);
                if (package->isNeedDownloadFromRemote(path)) assetFiles->push_back(path);
            });
        else
            Loger::LogError("unreadable asset list " + listPath);
    } catch (const std::exception& error) {
        Loger::LogError(error.what());
    }
    handle->release();
}

host::Routine PackageDownloader::Download(std::shared_ptr<PackageDownloader> self, FileList downloadFiles,
                                          bool downAsFiles, bool showConfirm) {
    for (;; showConfirm = false) {
        if (downloadFiles) Loger::Log("need download file count:" + std::to_string(downloadFiles->size()));
        const auto package = mainPackage();
        if (!package) {
            Loger::LogError("no package " + GameCfg::mainPak);
            co_yield host::nextFrame;
            continue;
        }
        const auto downloader =
            downAsFiles && downloadFiles
                ? package->createResourceDownloader(*downloadFiles, parallelTransfers, retriesPerFile, operationTimeout)
                : package->createResourceDownloader(parallelTransfers, retriesPerFile, operationTimeout);
        if (downloader->totalDownloadCount() == 0) {
            self->_curDownloadSize = self->_totalDownloadSize = 0;
            co_return;
        }
        showLoadingText("update_res");
        if (showConfirm) {
            if (host::application().reachability != host::Reachability::LocalNetwork) {
                Panel::me().showConfirm(Panel::ConfirmType::confirm, Panel::PageType::download,
                                        megabytes(downloader->totalDownloadBytes()), nullptr,
                                        [] { host::application().quit(); });
                co_yield Panel::me().getResult();
            }
            recordStep(5);
        }
        self->installHooks(*downloader);
        downloader->beginDownload();
        co_yield downloader;
        if (downloader->status() == EOperationStatus::Succeed) {
            recordStep(6);
            showLoadingText("update_suc");
            co_return;
        }
        Loger::Log("更新资源失败，开始重新下载");
    }
}

void PackageDownloader::installHooks(host::package::ResourceDownloader& downloader) {
    // Posted work holds the downloader weakly: the phase may end while the download still reports.
    const std::weak_ptr<PackageDownloader> weak = weak_from_this();
    downloader.onDownloadError = [weak](const std::string& file, const std::string& error) {
        if (const auto self = weak.lock()) self->OnDownloadError(file, error);
    };
    downloader.onDownloadOver = [weak](bool succeeded) {
        if (const auto self = weak.lock()) self->OnDownloadOverFunction(succeeded);
    };
    downloader.onStartDownloadFile = [weak](const std::string& file, std::int64_t size) {
        if (const auto self = weak.lock()) self->OnStartDownloadFile(file, size);
    };
    downloader.onDownloadProgress = [weak](int totalCount, int currentCount, std::int64_t totalBytes,
                                           std::int64_t currentBytes, float speed) {
        if (const auto self = weak.lock())
            self->OnDownloadProgress(totalCount, currentCount, totalBytes, currentBytes, speed);
    };
    downloader.onDownloadWithoutWIFI = &PackageDownloader::OnDownloadWithoutWIFI;
    downloader.onDownloadWithLowSpeed = &PackageDownloader::OnDownloadWithLowSpeed;
}

void PackageDownloader::OnDownloadWithoutWIFI(std::int64_t sizeBytes, std::function<void()> confirm,
                                              std::function<void()> cancel) {
    Panel::me().showConfirm(Panel::ConfirmType::confirm, Panel::PageType::disconnectWIFI, megabytes(sizeBytes) + " ",
                            std::move(confirm), std::move(cancel));
}

void PackageDownloader::OnDownloadWithLowSpeed(std::function<void()> confirm, std::function<void()> cancel) {
    Panel::me().showConfirm(Panel::ConfirmType::confirm, Panel::PageType::lowSpeed, "", std::move(confirm),
                            std::move(cancel));
}

}  // namespace Game
