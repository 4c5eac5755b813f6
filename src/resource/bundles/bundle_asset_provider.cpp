/*
 * Brings the bundle back end from settings to a usable manifest, keeps its lookups and loader
 * queues, and takes it down again. Open creates two download workers, waits for the embedded
 * manifest, then either reads a base manifest or asks the content server; both roads end in
 * SetManifest, which rebuilds the lookups, starts the copy of embedded bundles and, after it, runs
 * the waiting callbacks. Network and worker callbacks hold the provider by weak pointer, so a
 * pending request doesn't keep it alive. The helpers at the end poll the server with coroutines
 * that repeat until their callback accepts the answer.
 */
#include "resource/bundles/bundle_asset_provider.h"

#include "base/files.h"
#include "base/json.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/web/web_request.h"
#include "resource/bundles/bundle_kinds.h"
#include "resource/bundles/streaming_assets.h"
#include "resource/bundles/streaming_file_copy.h"
#include "resource/core/content_address.h"
#include "resource/core/job_scheduler.h"
#include "resource/ids/editor_asset_res_util.h"
#include "resource/manifest/manifest_files.h"

namespace ovix::resource {
namespace {

// Missing, empty and malformed text all give nullopt, so callers have one failure case to handle.
// Only FormatError is swallowed; another exception passes through to the caller.
std::optional<ManifestEntry> parseEntry(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        return base::fromJson<ManifestEntry>(*text);
    } catch (const base::FormatError&) {
        return std::nullopt;
    }
}

/// The reply handler of the checksum file: false asks for another try.
bool takeChecksum(const std::optional<std::string>& text, const std::function<void(const ManifestEntry&)>& go) {
    if (!text || text->empty()) {
        Loger::Warning("checksum 无内容");
        return false;
    }
    try {
        const auto entry = parseEntry(text);
        if (!entry) {
            Loger::Warning("checksum 无法解析 {0}", *text);
            return false;
        }
        // True is returned only after `go` has come back. If it throws, the answer is false and
        // the poll goes on, so `go` may run more than once.
        go(*entry);
        return true;
    } catch (const std::exception& error) {
        Loger::Error("checksum 解析异常 {0}\n{1}", *text, error.what());
        return false;
    }
}

}  // namespace

namespace Talvor {

// The listener is looked up anew at each call, and having none is no error. `warning` is a format
// string whose {0} receives the exception's text.
void BundleAssetProvider::tellListener(std::string_view warning,
                                       const std::function<void(IAssetProviderListener&)>& notice) {
    const auto listener = ResourceManager::GetListener();
    if (!listener) return;
    try {
        notice(*listener);
    } catch (const std::exception& error) {
        Loger::Warning(warning, error.what());
    }
}

// Work can join only while the count is above 0; once the callback has been released, a late Add
// throws instead of starting a second round.
void CountdownObject::Add() {
    if (_countdown == 0) throw base::InvalidOperationError("The countdown has ended");
    ++_countdown;
}

// The initial 1 keeps the callback back while work is still being added. With two Adds the count
// goes 1, 2, 3; Start makes it 2, and the two Removes make it 1 and then 0, which fires. Without
// any Add, Start fires at once.
void CountdownObject::Remove() {
    if (_countdown == 0) throw base::InvalidOperationError("The countdown has ended");
    // The member is emptied before the call, so the callback and what it captured are let go as
    // soon as it returns.
    if (--_countdown == 0 && _callback) std::exchange(_callback, nullptr)();
}

// Both workers are null when Open was never called, hence the checks.
BundleAssetProvider::~BundleAssetProvider() {
    // The workers' threads must not outlive what they call back into.
    if (_worker) _worker->Abort();
    if (_idleWorker) _idleWorker->Abort();
}

// ---- open and manifest install

DownloadWorker::Callback BundleAssetProvider::workerCallback() {
    // Takes a weak pointer because the provider owns the workers that own this callback; a shared
    // one would be a cycle. Jobs that end after Close are dropped here.
    return [self = weak_from_this()](const JobPtr& job) {
        if (const auto provider = self.lock(); provider && !provider->_closed) provider->onDownloadJobDone(job);
    };
}

// The workers, folder and password must be set before the embedded manifest is requested, because
// its callback goes on to use them.
void BundleAssetProvider::Open(const ResourceManagerArgs& args) {
    _bytesPerSecond = args.bytesPerSecond;
    _bytesPerSecondIdle = args.bytesPerSecondIdle;
    _worker = std::make_unique<DownloadWorker>(workerCallback(), args.bufferSize, args.urls,
                                               base::ThreadPriority::BelowNormal);
    _idleWorker =
        std::make_unique<DownloadWorker>(workerCallback(), args.bufferSize, args.urls, base::ThreadPriority::Lowest);
    _localPathRoot = args.localPathRoot;
    try {
        // A folder that can't be created is logged and the open goes on.
        std::filesystem::create_directories(_localPathRoot);
    } catch (const std::exception& error) {
        Loger::Error("{0}", error.what());
    }
    _assetPathTransformer = args.assetPathTransformer;
    _password = args.password;
    _useBaseManifest = args.useBaseManifest;

    _streamingAssets = std::make_shared<StreamingAssetsLoader>();
    // `args` is copied into the callback, since the caller's reference may be gone by the time it
    // runs.
    _streamingAssets->LoadEmbeddedManifest([self = weak_from_this(), args](const auto&) {
        const auto provider = self.lock();
        if (!provider || provider->_closed) return;
        if (provider->_useBaseManifest) {
            // Nothing from the network is read in this mode; the manifest and its entry go
            // straight to SetManifest.
            JobScheduler::DispatchRoutine(Helpers::ReadSAManifest(
                provider->_password, [self](std::optional<Manifest> manifest, std::optional<ManifestEntry> entry) {
                    if (const auto opened = self.lock(); opened && !opened->_closed)
                        opened->SetManifest(std::move(manifest), std::move(entry));
                }));
        } else {
            provider->openNetwork(args);
        }
    });
}

// Finds the manifest's entry, then hands it to the download helpers. `install` checks again that
// the provider is open, as Close may come while the manifest is on its way.
void BundleAssetProvider::openNetwork(ResourceManagerArgs args) {
    const std::weak_ptr<BundleAssetProvider> self = weak_from_this();
    Helpers::ManifestCallback install = [self](std::optional<Manifest> manifest, std::optional<ManifestEntry> entry) {
        if (const auto provider = self.lock(); provider && !provider->_closed)
            provider->SetManifest(std::move(manifest), std::move(entry));
    };
    // All four settings are needed to skip the checksum file: a checksum with a size of 0, for
    // example, still sends the request to the server.
    if (!args.manifestChecksum.empty() && args.manifestSize > 0 && args.manifestRSize > 0 &&
        args.manifestChunkSize > 0) {
        Helpers::GetManifest(_localPathRoot, *_worker, args.manifestChecksum, args.manifestSize, args.manifestRSize,
                             _password, args.manifestChunkSize, std::move(install));
        return;
    }
    Helpers::ReadRemoteFile(ResourceManager::urls(), std::string(Manifest::ChecksumFileName),
                            [self, install](std::optional<std::string> text) {
                                const auto provider = self.lock();
                                // True means "stop asking" here, not success: it ends the poll
                                // once nobody is left to install the manifest. The locked pointer
                                // also keeps `_worker` alive during the call below.
                                if (!provider || provider->_closed) return true;
                                return takeChecksum(text, [&](const ManifestEntry& entry) {
                                    Helpers::GetManifestDirect(provider->_localPathRoot, *provider->_worker, entry,
                                                               provider->_password, install);
                                });
                            });
}

// Replaces whatever was installed, so it may run more than once. With no manifest the lookups stay
// empty, but the open still completes, so that callers waiting for it are released.
void BundleAssetProvider::SetManifest(std::optional<Manifest> manifest, std::optional<ManifestEntry> entry) {
    if (_closed) return;
    _manifestFileEntry = std::move(entry);
    _manifestObject = std::move(manifest);
    // Every other walk of the records may then take them as present.
    if (_manifestObject) std::erase(_manifestObject->bundles, nullptr);
    // The path table views text inside the manifest's records and points to its bundles, so it
    // must never be used past a change of `_manifestObject`; it is emptied before anything can
    // look a path up.
    _assetPath2Bundle.clear();
    _bundlesMap.clear();
    if (_manifestObject) {
        Loger::Info("SetManifest build: {0} tag: {1}", _manifestObject->build, _manifestObject->tag);
        _bundlesMap.reserve(_manifestObject->bundles.size());
        std::size_t count = 0;
        // Counted ahead so that the candidates are allocated once.
        for (const BundleInfoPtr& bundle : _manifestObject->bundles) count += bundle->assets.size();
        std::vector<AssetPath2Bundle::Entry> candidates;
        candidates.reserve(count);
        std::vector<std::size_t> ends;  // of each transformed path in the text that holds them
        for (const BundleInfoPtr& bundle : _manifestObject->bundles) {
            // Of two bundles with the same name the later one wins, the same rule the path table
            // follows.
            _bundlesMap.insert_or_assign(bundle->name, bundle);
            for (const std::string& path : bundle->assets) {
                if (_assetPathTransformer) {
                    // Views can't be taken yet, since appending may move the text. Transformed
                    // paths "a/x" and "b/yy" give the text "a/xb/yy" with ends 3 and 7, from which
                    // the loop below cuts the ranges 0 to 3 and 3 to 7.
                    _assetPath2Bundle.paths += _assetPathTransformer(path);
                    ends.push_back(_assetPath2Bundle.paths.size());
                }
                // With a transformer the raw path is only a placeholder. `ends` gets one element
                // per candidate in the same order, so one index serves both lists.
                candidates.emplace_back(path, bundle.get());
            }
        }
        // Transformed paths are viewed in their text once it has stopped growing.
        if (_assetPathTransformer)
            for (std::size_t i = 0, begin = 0; i < candidates.size(); begin = ends[i++])
                candidates[i].first = std::string_view(_assetPath2Bundle.paths).substr(begin, ends[i] - begin);
        _assetPath2Bundle.build(std::move(candidates));
        // An absent list keeps the table that is installed; a list, even an empty one, replaces it.
        if (_manifestObject->resIdPaths)
            EditorAssetResUtil::setPathDic(EditorAssetResUtil::fromResIdPaths(*_manifestObject->resIdPaths));
    }
    // Rebuilt at each install from the embedded bundles that the new manifest also names; the list
    // must be ready before the copy is started.
    _streamingFiles.clear();
    if (!_streamingAssets) {
        // Never opened: there is nothing embedded to copy.
        completeOpen();
        return;
    }
    for (const FileEntry& embedded : _streamingAssets->getBundles())
        if (const BundleInfoPtr bundle = GetBundleInfo(embedded.name))
            for (const std::string& path : bundle->assets) _streamingFiles.push_back(TransformAssetPath(path));

    JobScheduler::DispatchRoutine(
        StreamingFileCopyHelper::copyStreamingFile2DataPath(shared_from_this(), [self = weak_from_this()] {
            if (const auto provider = self.lock()) provider->completeOpen();
        }));
}

void BundleAssetProvider::AssetPath2Bundle::clear() {
    paths.clear();
    entries.clear();
    slots.clear();
}

// Slots hold indexes into `entries`, so that vector must not be reordered afterwards. Both text
// and bundles stay owned by others; the table holds views and raw pointers.
void BundleAssetProvider::AssetPath2Bundle::build(std::vector<Entry> candidates) {
    entries = std::move(candidates);
    // Capacity is a power of two, so that masking replaces a division, and at least twice the
    // entry count: 20 entries go 16, 32, 64. At most half the slots are taken, so each probe is
    // sure to reach an empty one and stop.
    std::size_t capacity = 16;
    while (capacity < 2 * entries.size()) capacity *= 2;
    slots.assign(capacity, {empty, 0});
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view path = entries[i].first;
        const std::size_t hash = std::hash<std::string_view>()(path);
        // The upper half of the hash is kept as the fragment while the low bits choose the slot,
        // so paths that land on the same slot can usually be told apart without comparing text.
        const auto fragment = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            if (slots[slot].entry == empty) {
                slots[slot] = {static_cast<std::uint32_t>(i), fragment};
                break;
            }
            // The fragment alone proves nothing, as different paths may share it; the text
            // comparison decides.
            if (slots[slot].hash == fragment && entries[slots[slot].entry].first == path) {
                // The later entry is left where it is, unreachable.
                entries[slots[slot].entry].second = entries[i].second;
                break;
            }
        }
    }
}

// Must probe exactly as `build` does, with the same hash, mask and step, or stored paths would be
// missed. The path has to be in its transformed form when a transformer is set.
const Manifest::BundleInfo* BundleAssetProvider::AssetPath2Bundle::find(std::string_view path) const {
    // Without slots the mask would wrap round to the largest value and the first probe would read
    // out of bounds.
    if (slots.empty()) return nullptr;
    const std::size_t mask = slots.size() - 1;
    const std::size_t hash = std::hash<std::string_view>()(path);
    const auto fragment = static_cast<std::uint32_t>(hash >> 32);
    // An empty slot ends the search: nothing is ever removed singly, so a stored path has no gap
    // before it.
    for (std::size_t slot = hash & mask; slots[slot].entry != empty; slot = (slot + 1) & mask)
        if (slots[slot].hash == fragment && entries[slots[slot].entry].first == path)
            return entries[slots[slot].entry].second;
    return nullptr;
}

void BundleAssetProvider::completeOpen() {
    if (_closed) return;
    // A callback may drop the last outside reference to the provider; this one keeps it alive to
    // the end of the method.
    const auto self = shared_from_this();
    // Set before the callbacks run, so that one added from inside another runs at once instead of
    // joining the queue.
    _opened = true;
    // Both conditions are read anew each time, because a callback may remove others or close the
    // provider.
    while (!_callbacks.empty() && !_closed) {
        // Taken out of the queue before it is called, so a callback that changes the queue can't
        // disturb the one in progress. One that throws is logged and the rest still run.
        const Callback callback = std::move(_callbacks.front());
        _callbacks.pop_front();
        try {
            callback();
        } catch (const std::exception& error) {
            Loger::Error("completed callback failed: {0}", error.what());
        }
    }
    tellListener("OnSetManifest exception\n{0}", [](IAssetProviderListener& listener) { listener.OnSetManifest(); });
}

void BundleAssetProvider::addCompleted(Callback callback) {
    if (!callback) return;
    if (_closed) Loger::Error("BundleAssetProvider already disposed");
    // An installed manifest is enough: a callback added while embedded files are still being
    // copied runs inside this call, ahead of those already queued.
    if (_manifestObject || _opened)
        callback();
    else if (!_closed)
        _callbacks.push_back(std::move(callback));
}

void BundleAssetProvider::removeCompleted(const Callback& callback) {
    // Removes the first match only, so a callback added twice needs two removals. One that has
    // already run is simply not found.
    if (const auto found = std::ranges::find(_callbacks, callback); found != _callbacks.end()) _callbacks.erase(found);
}

// Without a manifest the tag is empty and the build is -1.
std::string BundleAssetProvider::tag() const { return _manifestObject ? _manifestObject->tag : ""; }
int BundleAssetProvider::build() const { return _manifestObject ? _manifestObject->build : -1; }

void BundleAssetProvider::ValidateManifest(std::vector<std::string> urls, int retry, ValidationCallback callback) {
    // Shared, so that copies of the callback count down together.
    auto remaining = std::make_shared<int>(retry);
    Helpers::ReadRemoteFile(std::move(urls), std::string(Manifest::ChecksumFileName),
                            [self = weak_from_this(), remaining, callback](std::optional<std::string> text) {
                                const auto provider = self.lock();
                                // A provider that is gone ends the poll without a result.
                                if (!provider) return true;
                                if (const auto entry = parseEntry(text)) {
                                    const ManifestEntry* installed =
                                        provider->_manifestFileEntry ? &*provider->_manifestFileEntry : nullptr;
                                    if (callback)
                                        callback(Helpers::IsManifestEntryEquals(installed, &*entry)
                                                     ? EValidationResult::Latest
                                                     : EValidationResult::Update);
                                    return true;
                                }
                                // Only tries without a readable entry count. With a `retry` of 3
                                // the value tested is 3, 2, then 1, so the third such try reports
                                // Failed.
                                if ((*remaining)-- == 1) {
                                    if (callback) callback(EValidationResult::Failed);
                                    return true;
                                }
                                return false;
                            });
}

// ---- loader queues

void BundleAssetProvider::LoadBundle_(host::Routine routine) {
    if (_closed || !routine) return;
    _bundleLoaders.push_back(std::move(routine));
    // A size of 1 means the queue was empty and no loader is running. The head stays in the list
    // while it is stepped, so a routine added meanwhile sees a larger size and doesn't start a
    // second loader.
    if (_bundleLoaders.size() == 1) JobScheduler::DispatchRoutine(BundleLoader_(weak_from_this()));
}

void BundleAssetProvider::LoadAsset_(host::Routine routine) {
    if (_closed || !routine) return;
    _assetLoaders.push_back(std::move(routine));
    if (_assetLoaders.size() == 1) JobScheduler::DispatchRoutine(AssetLoader_(weak_from_this()));
}

// Drives one queue to its end. Heads are stepped in order, and a routine that finishes is followed
// by the next in the same pass, without a wait between them.
host::Routine BundleAssetProvider::loader(std::weak_ptr<BundleAssetProvider> self, bool assets) {
    while (true) {
        // Declared outside the block so that it outlives the locked pointer, which must be
        // released before the yield; otherwise a suspended loader would keep the provider alive.
        host::Wait next;
        {
            const auto provider = self.lock();
            if (!provider) co_return;
            std::list<host::Routine>& list = assets ? provider->_assetLoaders : provider->_bundleLoaders;
            bool yielded = false;
            while (!list.empty() && !yielded) {
                // A copy: a callback inside the step may close the provider and empty the list.
                const host::Routine head = list.front();
                try {
                    yielded = head.step();
                } catch (const std::exception& error) {
                    Loger::Error("a loader routine failed: {0}", error.what());
                    // A routine that throws is treated as finished: it leaves the queue and the
                    // next one gets its turn.
                    yielded = false;
                }
                // A routine that yielded stays at the head and is stepped again after its wait. A
                // finished one is removed only if it is still the head, since its step may have
                // emptied the list.
                if (yielded)
                    next = head.current();
                else if (!list.empty() && list.front() == head)
                    list.pop_front();
            }
            // Here the queue is empty, and the next routine to be added starts a new loader.
            if (!yielded) co_return;
        }
        co_yield next;
    }
}

// ---- close

void BundleAssetProvider::Close() {
    if (_closed) return;
    // Set first, so that whatever the steps below call back finds the provider closed and queues
    // nothing new.
    _closed = true;
    // Releasing assets and bundles may drop the last outside reference, while members are still
    // being cleared.
    const auto self = shared_from_this();
    _jobs.clear();
    _activeJobs = 0;
    if (_worker) _worker->Abort();
    if (_idleWorker) _idleWorker->Abort();
    _bundleLoaders.clear();
    _assetLoaders.clear();
    _callbacks.clear();
    for (const AssetPtr& asset : _assets.live()) {
        asset->Dispose();
        asset->abandon();
    }
    _assets.clear();
    // Released through a copy, because a released bundle may be taken out of `_bundles`, which
    // would upset a loop over the map itself.
    std::vector<BundlePtr> bundles;
    for (const auto& [name, bundle] : _bundles) bundles.push_back(bundle);
    for (const BundlePtr& bundle : bundles) bundle->Release();
    _bundles.clear();
    _attached.clear();
    _withDependencies.clear();
}

}  // namespace Talvor

// ---- the content server

std::vector<std::string> Helpers::URLs(const std::vector<std::string>& baseAddresses) {
    std::vector<std::string> urls;
    for (const std::string& base : baseAddresses) urls.push_back(joinUrl(base, GetPlatformName()));
    return urls;
}

std::string Helpers::GetPlatformName() { return std::string(platformFolder(host::application().platform)); }

namespace {

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// would dangle after the first yield.
host::Routine readRemoteFile(std::vector<std::string> urls, std::string fileName,
                             std::function<bool(std::optional<std::string>)> callback) {
    std::size_t index = 0;
    std::string address;
    while (true) {
        // Moves on by one address per try and then stays on the last: for addresses A and B the
        // requests go A, B, B, B. The clock value makes the query differ between reads, so a cache
        // keyed by address isn't likely to return an old file; repeats on the last address keep
        // the same query.
        if (index < urls.size()) {
            address = joinUrl(urls[index], fileName) + "?checksum=" + std::to_string(host::clock().localTicks());
            ++index;
        }
        const auto request = host::WebRequest::get(address, 2);
        co_yield request;
        std::optional<std::string> text;
        using Result = host::WebRequest::Result;
        // Only a failure to get an answer is logged. An answer with a status other than 200 leaves
        // the text unset, and the callback learns of it in the same way.
        if (request->result() != Result::Success && request->result() != Result::ProtocolError)
            Loger::Warning("retry {0}: {1}", address, request->error());
        else if (request->status() == 200)
            text = std::string(request->text());
        bool accepted = false;
        try {
            accepted = callback(std::move(text));
        } catch (const std::exception& error) {
            // A callback that throws counts as not accepting, so it is called again after the next
            // try.
            Loger::Error("exception {0}: {1}", address, error.what());
        }
        if (accepted) co_return;
        // The pause also falls between two different addresses, not just between repeats of the
        // last.
        co_yield host::waitSeconds(1.5f);
    }
}

}  // namespace

void Helpers::ReadRemoteFile(std::vector<std::string> urls, std::string fileName,
                             std::function<bool(std::optional<std::string>)> callback) {
    JobScheduler::DispatchRoutine(readRemoteFile(std::move(urls), std::move(fileName), std::move(callback)));
}

// With a whole entry in the arguments no checksum file is read, and `callback` may run before this
// returns if the local copy is good.
void Helpers::GetManifest(base::Path localPathRoot, DownloadWorker& worker, std::string checksum, int size, int rsize,
                          std::string password, int chunkSize, ManifestCallback callback) {
    if (!checksum.empty() && size > 0 && rsize > 0 && chunkSize > 0) {
        GetManifestDirect(localPathRoot, worker,
                          {.name = std::string(Manifest::ManifestFileName),
                           .size = size,
                           .rsize = rsize,
                           .checksum = std::move(checksum),
                           .chunkSize = chunkSize},
                          password, std::move(callback));
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(localPathRoot, ignored);
    // The worker must outlive the reading: the provider's own road stops reading once it is closed.
    ReadRemoteFile(ResourceManager::urls(), std::string(Manifest::ChecksumFileName),
                   [localPathRoot, &worker, password, callback](std::optional<std::string> text) {
                       return takeChecksum(text, [&](const ManifestEntry& entry) {
                           GetManifestDirect(localPathRoot, worker, entry, password, callback);
                       });
                   });
}

// Tries the local file first and calls back within this call if it matches. A file that doesn't
// match falls through to the download; the job writes to the same path.
void Helpers::GetManifestDirect(const base::Path& localPathRoot, DownloadWorker& worker, const ManifestEntry& entry,
                                const std::string& password, ManifestCallback callback) {
    const base::Path path = localPathRoot / Manifest::ManifestFileName;
    try {
        if (auto manifest = Helpers::ParseManifestFile(path, entry, password)) {
            callback(std::move(manifest), entry);
            return;
        }
    } catch (const std::exception& error) {
        // A local copy that matches its entry yet cannot be decoded is fetched again rather than read for ever.
        Loger::Error("the local manifest cannot be decoded: {0}", error.what());
        base::removeQuietly(path);
    }
    const auto job = std::make_shared<JobInfo>(std::string(Manifest::ManifestFileName), entry.checksum, "Manifest", 0,
                                               entry.size, path.string());
    job->emergency = true;
    // The captures are copies, since the job finishes long after the references passed in may have
    // ended.
    job->addCallback([path, entry, password, callback](const JobPtr& done) {
        if (!done->error.empty()) return;
        try {
            callback(Helpers::ParseManifestStream(std::make_shared<base::FileStream>(path), entry, password), entry);
        } catch (const std::exception& error) {
            Loger::Warning("下载完成任务回调通知异常 {0}", error.what());
            // Reports "no manifest", which SetManifest accepts as an install of nothing, so the
            // open still completes.
            callback(std::nullopt, std::nullopt);
        }
    });
    worker.AddJob(job);
}

void Helpers::ValidateManifest(std::vector<std::string> urls, std::function<void(int)> callback, int retry) {
    ResourceManager::ValidateManifest(
        std::move(urls),
        [callback](EValidationResult result) {
            if (callback) callback(static_cast<int>(result));
        },
        retry);
}

host::Routine Helpers::IdleDownload() {
    // The list is fixed before the first pause; bundles that go missing later aren't picked up.
    const BundleInfoList bundles = ResourceManager::GetInvalidatedBundles(Manifest::BundleLoad::Any);
    co_yield host::waitSeconds(15);
    for (const BundleInfoPtr& bundle : bundles) {
        const JobPtr job = ResourceManager::EnsureBundle(bundle);
        // No job means there is nothing to wait for, yet the pause below is still taken: three
        // bundles need at least 15 + 3 * 30 = 105 seconds, whatever has to be downloaded.
        if (job) {
            Loger::Info("idle download: {0}", bundle->name);
            while (!job->isDone()) co_yield host::nextFrame;
        }
        co_yield host::waitSeconds(30);
    }
}

}  // namespace ovix::resource
