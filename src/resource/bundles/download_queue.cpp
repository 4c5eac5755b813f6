// The download queue of the bundle provider: one ordered job list, one job at a time on one of two workers.
#include "base/files.h"
#include "common/core/loger.h"
#include "resource/bundles/bundle_asset_provider.h"
#include "resource/bundles/streaming_assets.h"
#include "resource/core/job_scheduler.h"
#include "resource/manifest/manifest_files.h"

namespace ovix::resource::Talvor {
JobPtr BundleAssetProvider::FindDownloadJob_(std::string_view name) const {
    const auto found = std::ranges::find_if(_jobs, [&](const JobPtr& job) { return job->name() == name; });
    return found == _jobs.end() ? nullptr : *found;
}

JobPtr BundleAssetProvider::DownloadBundleFile_(const BundleInfoPtr& bundleInfo, JobInfo::Callback callback,
                                                bool emergency) {
    const int rate = emergency ? _bytesPerSecond : _bytesPerSecondIdle;
    JobPtr job = FindDownloadJob_(bundleInfo->name);
    if (job) {
        if (job->bytesPerSecond < rate) job->bytesPerSecond = rate;
        if (emergency) job->emergency = true;
        job->addCallback(std::move(callback));
        Loger::Info("change download job:{0} {1} {2}", bundleInfo->name, job->progress(), job->isRunning());
        _jobs.remove(job);
    } else {
        // A name that would leave the folder gets no path: its job fails without an attempt.
        const auto path = Helpers::LocalPath(_localPathRoot, bundleInfo->name);
        job = std::make_shared<JobInfo>(bundleInfo->name, bundleInfo->checksum, bundleInfo->comment,
                                        bundleInfo->priority, bundleInfo->size, path ? path->string() : "");
        job->emergency = emergency;
        job->bytesPerSecond = rate;
        job->addCallback(std::move(callback));
    }
    AddDownloadTask(job);
    Schedule();
    return job;
}

JobPtr BundleAssetProvider::AddDownloadTask(const JobPtr& job) {
    if (job->emergency) {
        _jobs.push_front(job);
        return job;
    }
    const auto before = std::ranges::find_if(
        _jobs, [&](const JobPtr& queued) { return !queued->emergency && queued->priority() < job->priority(); });
    _jobs.insert(before, job);
    return job;
}

void BundleAssetProvider::Schedule() {
    if (_activeJobs != 0 || _jobs.empty() || _closed || !_worker || !_idleWorker) return;
    const JobPtr job = _jobs.front();
    _activeJobs = 1;
    (job->emergency ? _worker : _idleWorker)->AddJob(job);
    tellListener("Schedule() OnTaskStart exception\n{0}",
                 [&](IAssetProviderListener& listener) { listener.OnTaskStart(*job); });
}

void BundleAssetProvider::onDownloadJobDone(const JobPtr& job) {
    const auto self = shared_from_this();
    if (const auto found = std::ranges::find(_jobs, job); found != _jobs.end()) {
        _jobs.erase(found);
        _activeJobs = std::max(0, _activeJobs - 1);
    }
    // Each callback is shielded on its own, so that one that throws cannot stop a countdown of another.
    for (const JobInfo::Callback& callback : std::exchange(job->callbacks, {})) {
        try {
            callback(job);
        } catch (const std::exception& error) {
            Loger::Warning("下载完成任务回调通知异常 {0}", error.what());
        }
    }
    tellListener("下载完成任务回调通知异常 {0}",
                 [&](IAssetProviderListener& listener) { listener.OnTaskComplete(*job); });
    if (const BundlePtr bundle = TryGetBundle(job->name()); bundle && !LoadBundleFile(*bundle)) {
        Loger::Error("下载完成但文件载入失败 {0}", bundle->name());
        bundle->Load(nullptr);
    }
    Schedule();
}

void BundleAssetProvider::loadWithStream(UBundle& bundle, std::shared_ptr<base::Stream> stream) {
    const int chunkSize = _manifestObject ? _manifestObject->chunkSize : 0;
    bundle.Load(Helpers::GetDecryptStream(std::move(stream), *bundle.bundleInfo(), _password, chunkSize));
}

bool BundleAssetProvider::LoadBundleFile(UBundle& bundle) {
    try {
        const auto path = Helpers::LocalPath(_localPathRoot, bundle.name());
        if (!path) return false;
        auto stream = Helpers::GetBundleStream(*path, *bundle.bundleInfo());
        if (!stream) return false;
        loadWithStream(bundle, std::move(stream));
        return true;
    } catch (const std::exception& error) {
        Loger::Error("LoadBundleFile({0}) exception\n{1}", bundle.name(), error.what());
        return false;
    }
}

bool BundleAssetProvider::FetchAgain(UBundle& bundle) {
    if (_closed || FindDownloadJob_(bundle.name())) return false;
    const auto path = Helpers::LocalPath(_localPathRoot, bundle.name());
    if (!path || !Helpers::IsBundleFileValid(*path, *bundle.bundleInfo())) return false;
    Loger::Error("bundle {0} is damaged, and is fetched again", bundle.name());
    base::Path meta = *path;
    meta += std::string(Metadata::Ext);
    base::removeQuietly(meta);
    DownloadBundleFile_(bundle.bundleInfo(), {}, true);
    return true;
}

void BundleAssetProvider::DownloadBundleFile(const BundleInfoPtr& bundleInfo, EAssetHints hints,
                                             JobInfo::Callback callback) {
    if (const JobPtr job = FindDownloadJob_(bundleInfo->name)) {
        job->addCallback(std::move(callback));
        return;
    }
    if (!_streamingAssets || !_streamingAssets->Contains(*bundleInfo)) {
        DownloadBundleFile_(bundleInfo, std::move(callback), true);
        return;
    }
    std::shared_ptr<base::Stream> stream;
    _streamingAssets->LoadStreamSyned(*bundleInfo, hints,
                                      [&](std::shared_ptr<base::Stream> given) { stream = std::move(given); });
    if (!stream) {
        Loger::Warning("read from streamingassets failed: {0}", bundleInfo->name);
        DownloadBundleFile_(bundleInfo, std::move(callback), true);
        return;
    }
    if (const BundlePtr bundle = TryGetBundle(bundleInfo->name)) {
        try {
            loadWithStream(*bundle, std::move(stream));
        } catch (const std::exception& error) {
            // Waiters get a bundle without content rather than wait for good.
            Loger::Error("LoadBundleFile({0}) exception\n{1}", bundleInfo->name, error.what());
            bundle->Load(nullptr);
        }
    } else {
        stream->close();
    }
    if (callback) callback(nullptr);
}

BundlePtr BundleAssetProvider::TryGetBundle(std::string_view name) const {
    if (_closed) return nullptr;
    const BundlePtr* found = _bundles.find(name);
    return found ? *found : nullptr;
}

bool BundleAssetProvider::IsBundleAvailable(const Manifest::BundleInfo& bundleInfo) const {
    if (_streamingAssets && _streamingAssets->Contains(bundleInfo)) return true;
    const auto path = Helpers::LocalPath(_localPathRoot, bundleInfo.name);
    return path && Helpers::IsBundleFileValid(*path, bundleInfo);
}

bool BundleAssetProvider::IsFileAvailable(const FileEntry& fileEntry) const {
    const auto path = Helpers::LocalPath(_localPathRoot, fileEntry.name);
    return path && Helpers::IsFileValid(*path, fileEntry);
}

JobList BundleAssetProvider::EnsureBundles(const BundleInfoList& bundleInfos, Callback onComplete) {
    if (_useBaseManifest) {
        if (onComplete) onComplete();
        return {};
    }
    const auto countdown = std::make_shared<CountdownObject>([onComplete] {
        if (onComplete) onComplete();
    });
    const JobInfo::Callback arrived = [countdown](const JobPtr&) { countdown->Remove(); };
    JobList jobs;
    for (const BundleInfoPtr& bundle : bundleInfos) {
        if (!bundle) continue;
        if (bundle->type == Manifest::BundleType::FileList) {
            for (const FileEntry& file : bundle->files) {
                if (IsFileAvailable(file)) continue;
                auto loose = std::make_shared<Manifest::BundleInfo>();
                loose->name = file.name;
                loose->size = file.size;
                loose->checksum = file.checksum;
                loose->rsize = file.rsize;
                countdown->Add();
                jobs.push_back(DownloadBundleFile_(loose, arrived, true));
            }
        } else if (!IsBundleAvailable(*bundle)) {
            countdown->Add();
            jobs.push_back(DownloadBundleFile_(bundle, arrived, true));
        }
    }
    countdown->Start();
    return jobs;
}

JobPtr BundleAssetProvider::EnsureBundle(const BundleInfoPtr& bundleInfo) {
    if (!_manifestObject || !bundleInfo || std::ranges::count(_manifestObject->bundles, bundleInfo) == 0 ||
        IsBundleAvailable(*bundleInfo))
        return nullptr;
    return DownloadBundleFile_(bundleInfo, {}, false);
}

BundleInfoList BundleAssetProvider::GetInvalidatedBundlesFilter(const OnBundleInfoFilterDelegate& filter) {
    BundleInfoList bundles;
    if (!_manifestObject) return bundles;
    for (const BundleInfoPtr& bundle : _manifestObject->bundles)
        if (filter(*bundle) && !IsBundleAvailable(*bundle)) bundles.push_back(bundle);
    return bundles;
}

BundleInfoList BundleAssetProvider::GetInvalidatedBundles(Manifest::BundleLoad load) {
    return GetInvalidatedBundlesFilter([load](const Manifest::BundleInfo& bundle) {
        return (static_cast<int>(bundle.load) & static_cast<int>(load)) != 0;
    });
}

BundleInfoList BundleAssetProvider::GetInvalidatedBundles(std::string_view commentName) {
    return GetInvalidatedBundlesFilter(
        [commentName](const Manifest::BundleInfo& bundle) { return bundle.comment == commentName; });
}

void BundleAssetProvider::ForEachTask(const TaskVisitor& callback) {
    for (const JobPtr& job : getDownloadingJobs()) callback(*job);
}

JobList BundleAssetProvider::getDownloadingJobs() { return {_jobs.begin(), _jobs.end()}; }

}  // namespace ovix::resource::Talvor
