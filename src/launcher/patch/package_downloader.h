#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "host/app/routine.h"
#include "launcher/patch/bundle_patch_info.h"

namespace host::package {
class ResourceDownloader;
}

namespace Game {

/// Brings the main package up to date: its version, its manifest, the files of its asset list (or all of it), with
/// the size prompt away from a local network. A failed step starts again on a later frame, without limit, and the
/// finish runs exactly once per `start`. It moves the loading bar once a second. The routines own it. Main thread.
class PackageDownloader : public std::enable_shared_from_this<PackageDownloader> {
public:
    enum class ELoadState { ELS_None = 0, ELS_Prepare = 1, ELS_Downloading = 2, ELS_Loading = 3 };
    using Callback = base::Delegate<void()>;
    using FileList = std::optional<std::vector<std::string>>;  ///< Absent: everything that is missing.

    void start(Callback finishedCb);
    void startDownloadPkg();
    /// Once a frame.
    void update();

    void changeNextState() { _downloadingState = static_cast<ELoadState>(static_cast<int>(_downloadingState) + 1); }
    bool checkCanUpdate() const { return true; }
    static bool isMobileNetwork();

    ELoadState state() const { return _downloadingState; }
    std::int64_t getCurrentDownloadSize() const { return _curDownloadSize; }
    std::int64_t getTotalDownloadSize() const { return _totalDownloadSize; }

    /// The progress report of the downloader.
    void OnDownloadProgress(int totalDownloadCount, int currentDownloadCount, std::int64_t totalDownloadBytes,
                            std::int64_t currentDownloadBytes, float speed);
    void onFinished();
    // The other hooks of the downloader.
    void OnDownloadError(const std::string&, const std::string&) {}
    void OnDownloadOverFunction(bool) {}
    void OnStartDownloadFile(const std::string&, std::int64_t) {}
    static void OnDownloadWithoutWIFI(std::int64_t sizeBytes, std::function<void()> confirm,
                                      std::function<void()> cancel);
    static void OnDownloadWithLowSpeed(std::function<void()> confirm, std::function<void()> cancel);

    // The older bundle path, over the bundle back end. Nothing in the launcher takes it, and the package back end
    // refuses its questions.
    bool audit = false;
    void startAnalyUIPack(ovix::resource::BundleInfoList bundles);
    void startDownload(const ovix::resource::BundleInfoList& bundles);
    void startDownloadImpl(const ovix::resource::BundleInfoList& bundles);
    /// `into` gains the bundles of `from` whose names it lacks.
    static void mergeBundle(ovix::resource::BundleInfoList& into, const ovix::resource::BundleInfoList& from);
    float getTotalPercent() const { return _bundlePatchInfo.getTotalPercent(); }
    float getProgress() const { return _bundlePatchInfo.getProgress(); }

    /// The size text of a progress report.
    static std::string sizeText(std::int64_t currentBytes, std::int64_t totalBytes, float speed);
    /// Megabytes in the dialog's form.
    static std::string megabytes(std::int64_t bytes);

private:
    void reset();
    void updateDownloadState();
    void updateLoadingState();
    void installHooks(host::package::ResourceDownloader& downloader);

    static host::Routine UpdatePackageVersion(std::shared_ptr<PackageDownloader> self);
    /// False when the manifest could not be had; the version routine then starts over.
    static host::Routine UpdatePackageManifest(std::shared_ptr<PackageDownloader> self, std::string version,
                                               std::shared_ptr<bool> succeeded);
    static host::Routine loadPkgDownloadFiles(std::shared_ptr<std::vector<std::string>> assetFiles);
    static host::Routine Download(std::shared_ptr<PackageDownloader> self, FileList downloadFiles, bool downAsFiles,
                                  bool showConfirm);

    ELoadState _downloadingState = ELoadState::ELS_Prepare;
    Callback _finishedCb;
    float _timeRecord = 1;
    std::int64_t _curDownloadSize = -1;
    std::int64_t _totalDownloadSize = -1;
    std::int64_t _downloadSize = 0;
    BundlePatchInfo _bundlePatchInfo;
    std::shared_ptr<UIPackageAnalyse> _pkgAnalyse;
    float _otherPogress = 0;
    float _mainPogress = 0;
    host::Routine _running;
    friend class GameLoading;
};

}  // namespace Game
