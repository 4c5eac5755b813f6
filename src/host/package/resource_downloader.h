#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/app/routine.h"
#include "host/package/bundle_transfer.h"
#include "host/package/package_operation.h"

namespace host::package {

/// Brings a set of bundles into the cache, for a caller that wants to show the progress and ask the user. It waits for
/// `beginDownload`, and can be waited for as an operation. The hooks run on the main thread among the frame's routines,
/// never inside a call of the caller's but `cancelDownload`, which tells `onDownloadOver`. The download keeps the
/// downloader alive until it ends. Main thread.
class ResourceDownloader final : public PackageOperation {
public:
    using ConfirmAction = std::function<void()>;

    /// A file failed for good: its bundle's name and why.
    std::function<void(const std::string& fileName, const std::string& error)> onDownloadError;
    /// Counts of files and of bytes, and the speed in KiB per second, at most once a frame while bytes come in.
    std::function<void(int totalDownloadCount, int currentDownloadCount, std::int64_t totalDownloadBytes,
                       std::int64_t currentDownloadBytes, float speed)>
        onDownloadProgress;
    /// Just before the operation is done.
    std::function<void(bool succeed)> onDownloadOver;
    std::function<void(const std::string& fileName, std::int64_t sizeBytes)> onStartDownloadFile;
    /// The device moved from a local network to a carrier's: no new file starts until one of the actions runs.
    std::function<void(std::int64_t sizeBytes, ConfirmAction confirm, ConfirmAction cancel)> onDownloadWithoutWIFI;
    /// Bytes came in slower than `lowSpeedBytesPerSecond` for `lowSpeedSeconds`; asked once.
    std::function<void(ConfirmAction confirm, ConfirmAction cancel)> onDownloadWithLowSpeed;

    std::int64_t lowSpeedBytesPerSecond = 10 * 1024;
    float lowSpeedSeconds = 10;

    struct Item {
        std::string bundleName;
        TransferOrder order;
    };
    /// For the package. `fetched` hears of each file that arrived.
    ResourceDownloader(std::vector<Item> items, TransferPool::Settings settings,
                       std::function<void(const TransferOrder&)> fetched = {});
    ~ResourceDownloader() override;

    int totalDownloadCount() const { return static_cast<int>(_names.size()); }
    std::int64_t totalDownloadBytes() const { return _totalBytes; }
    int currentDownloadCount() const { return _currentCount; }
    std::int64_t currentDownloadBytes() const { return _currentBytes; }

    /// A second call does nothing. With nothing to download it succeeds on the next frame.
    void beginDownload();
    /// Ends it as failed, keeping what arrived for the next time.
    void cancelDownload();

private:
    static Routine watch(std::shared_ptr<ResourceDownloader> self);
    void poll();
    void checkNetwork();
    void checkSpeed(std::int64_t arrived);
    void end(bool succeeded, std::string error);

    std::vector<std::string> _names;
    std::vector<TransferPool::State> _seen;
    std::unique_ptr<TransferPool> _pool;
    std::function<void(const TransferOrder&)> _fetched;
    std::int64_t _totalBytes = 0;
    std::int64_t _currentBytes = 0;
    int _currentCount = 0;
    bool _begun = false;
    bool _askedWithoutWifi = false;
    bool _askedLowSpeed = false;
    bool _wasOnLocalNetwork = true;
    std::string _firstError;
    std::chrono::steady_clock::time_point _sampleTime;
    std::int64_t _sampleBytes = 0;
    float _speed = 0;
    float _slowFor = 0;
};

}  // namespace host::package
