/*
 * Runs a transfer pool and turns what happens in it into hooks. `beginDownload` starts the pool
 * and a routine that calls `poll` once a frame; `poll` compares each file's state with the one it
 * last saw, reports the difference, then looks at the speed and the network. A hook may cancel the
 * download in the middle of this, so `poll` asks `isDone` again on its way. A cancel and an
 * ordinary finish both go through `end`.
 */
#include "host/package/resource_downloader.h"

#include <algorithm>

#include "host/app/application.h"
#include "host/app/log.h"

namespace host::package {
namespace {

std::vector<TransferOrder> ordersOf(const std::vector<ResourceDownloader::Item>& items) {
    std::vector<TransferOrder> orders;
    orders.reserve(items.size());
    for (const auto& item : items) orders.push_back(item.order);
    return orders;
}

}  // namespace

// `_names`, `_seen` and the pool's orders share the index of `items`; `poll` relies on this to
// match a transfer to its name.
ResourceDownloader::ResourceDownloader(std::vector<Item> items, TransferPool::Settings settings,
                                       std::function<void(const TransferOrder&)> fetched)
    : _seen(items.size(), TransferPool::State::Waiting),
      _pool(std::make_unique<TransferPool>(ordersOf(items), settings)),
      _fetched(std::move(fetched)) {
    for (const auto& item : items) {
        _names.push_back(item.bundleName);
        _totalBytes += item.order.size;
    }
}

ResourceDownloader::~ResourceDownloader() = default;

void ResourceDownloader::beginDownload() {
    // A download cancelled before it began is already done, so its pool is not started.
    if (std::exchange(_begun, true) || isDone()) return;
    _wasOnLocalNetwork = application().reachability == Reachability::LocalNetwork;
    _sampleTime = std::chrono::steady_clock::now();
    _pool->start();
    startRoutine(watch(std::static_pointer_cast<ResourceDownloader>(shared_from_this())));
}

void ResourceDownloader::cancelDownload() {
    if (isDone()) return;
    _pool->stop();
    end(false, "The download was cancelled");
}

// The coroutine holds its own shared pointer across the frames it waits. Yielding before the first
// `poll` keeps hooks out of `beginDownload`.
Routine ResourceDownloader::watch(std::shared_ptr<ResourceDownloader> self) {
    while (!self->isDone()) {
        co_yield nextFrame;
        self->poll();
    }
}

void ResourceDownloader::poll() {
    if (isDone()) return;
    std::int64_t arrived = 0;
    for (std::size_t i = 0; i < _seen.size(); ++i) {
        const TransferPool::State state = _pool->state(i);
        arrived += _pool->received(i);
        if (state == _seen[i]) continue;
        // Tests the state last seen, not the current one: a file that went from waiting to
        // succeeded between two frames is still reported as started, and before its end is.
        if (_seen[i] == TransferPool::State::Waiting && onStartDownloadFile)
            guarded([&] { onStartDownloadFile(_names[i], _pool->order(i).size); });
        _seen[i] = state;
        if (state == TransferPool::State::Succeeded) {
            ++_currentCount;
            if (_fetched) _fetched(_pool->order(i));
        } else if (state == TransferPool::State::Failed) {
            const std::string error = _pool->error(i);
            // The first failure becomes the operation's error. The other files still go on, and
            // the download ends as failed once they have all ended.
            if (_firstError.empty()) _firstError = _names[i] + ": " + error;
            if (onDownloadError) guarded([&] { onDownloadError(_names[i], error); });
        }
        if (isDone()) return;  // A hook cancelled it.
    }
    checkSpeed(arrived);
    if (arrived != _currentBytes) {
        _currentBytes = arrived;
        if (onDownloadProgress)
            guarded(
                [&] { onDownloadProgress(totalDownloadCount(), _currentCount, _totalBytes, _currentBytes, _speed); });
        if (isDone()) return;
    }
    checkNetwork();
    // A file may end in the pool after the loop above looked at it. `_seen` then holds the end
    // back until a later `poll` has reported that file. With no files both tests pass at once.
    if (_pool->endedCount() == _seen.size() && std::ranges::none_of(_seen, [](TransferPool::State state) {
            return state == TransferPool::State::Waiting || state == TransferPool::State::Running;
        }))
        end(_firstError.empty(), _firstError);
}

// Measures over spans of at least half a second. 4096 bytes in 0.5 s make 8 KiB/s, under the
// default limit of 10, so `_slowFor` grows by 0.5; about twenty such samples in a row reach the
// default ten seconds, and one faster sample starts it again from 0.
void ResourceDownloader::checkSpeed(std::int64_t arrived) {
    const auto now = std::chrono::steady_clock::now();
    const float elapsed = std::chrono::duration<float>(now - _sampleTime).count();
    if (elapsed < 0.5f) return;
    _speed = static_cast<float>(arrived - _sampleBytes) / 1024.0f / elapsed;
    _sampleTime = now;
    _sampleBytes = arrived;
    _slowFor = _speed * 1024.0f < static_cast<float>(lowSpeedBytesPerSecond) ? _slowFor + elapsed : 0;
    if (_slowFor < lowSpeedSeconds || !onDownloadWithLowSpeed || std::exchange(_askedLowSpeed, true)) return;
    // The hook may keep its actions for longer than the download lives; a weak pointer makes a
    // late one do nothing.
    const std::weak_ptr<ResourceDownloader> weak = std::static_pointer_cast<ResourceDownloader>(shared_from_this());
    guarded([&] {
        onDownloadWithLowSpeed([] {},
                               [weak] {
                                   if (const auto self = weak.lock()) self->cancelDownload();
                               });
    });
}

void ResourceDownloader::checkNetwork() {
    const bool onLocalNetwork = application().reachability == Reachability::LocalNetwork;
    // True only on the poll that first finds the local network gone, since the exchange updates
    // the remembered state each time.
    const bool left = std::exchange(_wasOnLocalNetwork, onLocalNetwork) && !onLocalNetwork;
    if (!left || !onDownloadWithoutWIFI || std::exchange(_askedWithoutWifi, true)) return;
    // Paused before the hook is called, so that a confirmation given inside the hook resumes the
    // pool after the pause and not before it.
    _pool->pause();
    const std::weak_ptr<ResourceDownloader> weak = std::static_pointer_cast<ResourceDownloader>(shared_from_this());
    guarded([&] {
        onDownloadWithoutWIFI(
            _totalBytes - _currentBytes,
            [weak] {
                if (const auto self = weak.lock()) self->_pool->resume();
            },
            [weak] {
                if (const auto self = weak.lock()) self->cancelDownload();
            });
    });
}

void ResourceDownloader::end(bool succeeded, std::string error) {
    if (isDone()) return;
    // The hook or the completion may let go of the last other reference.
    const auto keepAlive = shared_from_this();
    if (onDownloadOver) guarded([&] { onDownloadOver(succeeded); });
    finish(succeeded ? EOperationStatus::Succeed : EOperationStatus::Failed, std::move(error));
}

}  // namespace host::package
