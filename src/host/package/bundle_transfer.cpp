/*
 * Worker threads draw order indices from one atomic counter and take each order through `fetch`,
 * which holds a process-wide claim on the target and spreads the attempts over the addresses.
 * `fetchOnce` makes a single attempt and reports failure by throwing. Each thread has its own HTTP
 * client, and progress reaches readers through the atomics of the order's slot. A registry of live
 * pools lets one shutdown handler stop them all.
 */
#include "host/package/bundle_transfer.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <set>

#include "base/digest.h"
#include "base/error.h"
#include "base/format.h"
#include "base/immortal.h"
#include "base/scope_exit.h"
#include "base/stream.h"
#include "base/thread.h"
#include "host/app/frame_loop.h"
#include "host/web/http_client.h"

namespace host::package {
namespace {

constexpr std::size_t bufferSize = 64 * 1024;

/// The pools that are alive, so that the host's shutdown can join their threads before anything static dies.
struct LivePools {
    std::mutex mutex;
    std::vector<TransferPool*> pools;
    bool hooked = false;
};

LivePools& livePools() {
    static base::Immortal<LivePools> instance;
    return *instance;
}

void stopAllPools() {
    std::vector<TransferPool*> pools;
    {
        // The lock covers only the copy, so it is not held during the joins below, which can take
        // a while.
        const std::lock_guard lock(livePools().mutex);
        pools = livePools().pools;
    }
    // Main thread, like every make and drop of a pool, so none of these dies meanwhile.
    for (TransferPool* pool : pools) pool->stop();
}

/// The targets that some pool is fetching, so that two pools never write one file: the launcher's download and a load
/// that fetches its bundle on demand may want the same one.
class Claims {
public:
    /// False when the stop came first.
    bool claim(const std::string& target, const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        // The stop token wakes the wait too, so a pool can be stopped while another still holds
        // the target.
        if (!_released.wait(lock, stop, [&] { return !_targets.contains(target); })) return false;
        _targets.insert(target);
        return true;
    }

    void release(const std::string& target) {
        {
            const std::lock_guard lock(_mutex);
            _targets.erase(target);
        }
        // Waiters share one condition but want different targets; waking just one could pick a
        // thread whose target is still claimed and leave the right one asleep.
        _released.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable_any _released;
    std::set<std::string> _targets;
};

Claims& claims() {
    static base::Immortal<Claims> instance;
    return *instance;
}

base::Path partPath(const base::Path& target) {
    base::Path part = target;
    part += ".part";
    return part;
}

/// Feeds what an earlier attempt left to the digest, so that a resumed file is checked whole.
void hashPrefix(const base::Path& part, std::int64_t length, base::Sha256& hash, std::span<std::byte> buffer) {
    base::FileStream in(part);
    for (std::int64_t left = length; left > 0;) {
        const std::size_t got = in.read(buffer.first(
            static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size())))));
        if (got == 0) throw base::IoError("The partial file " + part.string() + " ended early");
        hash.add(buffer.first(got));
        left -= static_cast<std::int64_t>(got);
    }
}

}  // namespace

TransferPool::TransferPool(std::vector<TransferOrder> orders, Settings settings)
    : _orders(std::move(orders)), _settings(settings), _slots(std::make_unique<Slot[]>(_orders.size())) {
    const std::lock_guard lock(livePools().mutex);
    // The handler is added with the first pool only; it goes through the registry, so it covers
    // later pools as well.
    if (!std::exchange(livePools().hooked, true)) frameLoop().shuttingDown += &stopAllPools;
    livePools().pools.push_back(this);
}

TransferPool::~TransferPool() {
    // The threads use the members of this object, so they must be joined before anything is
    // destroyed.
    stop();
    const std::lock_guard lock(livePools().mutex);
    std::erase(livePools().pools, this);
}

// The threads stay in the list after `stop`, so a pool that was stopped does not start again.
// There are never more threads than orders: 10 allowed and 3 orders give 3 threads, and no orders
// give none.
void TransferPool::start() {
    if (!_threads.empty()) return;
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(1, _settings.concurrency)), _orders.size());
    for (std::size_t i = 0; i < count; ++i) _threads.emplace_back([this](const std::stop_token& stop) { work(stop); });
}

void TransferPool::stop() {
    // All threads are asked before the first join, so they wind down together and not one after
    // another. A second call finds nothing joinable and does nothing.
    for (std::jthread& thread : _threads) thread.request_stop();
    for (std::jthread& thread : _threads)
        if (thread.joinable()) thread.join();
}

std::string TransferPool::error(std::size_t index) const {
    const std::lock_guard lock(_errorMutex);
    return _slots[index].error;
}

void TransferPool::work(const std::stop_token& stop) {
    base::configureThisThread("PackageDownload", base::ThreadPriority::BelowNormal);
    HttpClient client;
    while (!stop.stop_requested()) {
        // Pausing is looked at only between orders, before an index is drawn, so a paused thread
        // holds no order back. The sleep takes the stop token, so a paused pool still stops
        // quickly.
        if (_paused) {
            base::sleepFor(std::chrono::milliseconds(20), stop);
            continue;
        }
        // The atomic increment gives each order to exactly one thread. The counter runs past the
        // end, as each thread that finds no work left adds one more.
        const std::size_t index = _next++;
        if (index >= _orders.size()) return;
        Slot& slot = _slots[index];
        slot.state = State::Running;
        std::string error;
        const bool fetched = fetch(index, stop, client, error);
        {
            // The text is stored before the state changes, so a reader that sees `Failed` finds
            // the reason in place. `_ended` rises last: once it equals the number of orders, every
            // state is final.
            const std::lock_guard lock(_errorMutex);
            slot.error = std::move(error);
        }
        slot.state = fetched ? State::Succeeded : State::Failed;
        ++_ended;
    }
}

bool TransferPool::fetch(std::size_t index, const std::stop_token& stop, HttpClient& client, std::string& error) {
    const TransferOrder& order = _orders[index];
    if (order.urls.empty()) {
        error = "There is no address for " + order.target.filename().string();
        return false;
    }
    const std::string target = order.target.string();
    if (!claims().claim(target, stop)) {
        error = "The download was stopped";
        return false;
    }
    // Releases the claim on every way out, including after success; without it, other pools would
    // wait for this target until stopped.
    const base::ScopeExit unclaim([&] { claims().release(target); });
    // With 3 retries there are up to 4 attempts. Two addresses are then used in the order 0, 1, 0,
    // 1, with pauses of 250, 500 and 750 ms between them at the default `retryPause`.
    for (int attempt = 0; attempt <= _settings.retries; ++attempt) {
        if (attempt > 0 && !base::sleepFor(_settings.retryPause * attempt, stop)) break;
        if (stop.stop_requested()) break;
        try {
            fetchOnce(index, order.urls[static_cast<std::size_t>(attempt) % order.urls.size()], stop, client);
            return true;
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
    // Replaces whatever error the interrupted attempt left, so a stop is not reported as a network
    // failure.
    if (stop.stop_requested()) error = "The download was stopped";
    return false;
}

void TransferPool::fetchOnce(std::size_t index, const std::string& url, const std::stop_token& stop,
                             HttpClient& client) {
    const TransferOrder& order = _orders[index];
    Slot& slot = _slots[index];
    const base::Path part = partPath(order.target);
    std::vector<std::byte> buffer(bufferSize);

    // Another pool may have brought it in meanwhile.
    if (base::fileSize(order.target) == order.size && base::toHex(base::sha256OfFile(order.target)) == order.sha256) {
        slot.received = order.size;
        return;
    }
    std::int64_t have = base::fileSize(part).value_or(0);
    // A part longer than the order cannot be the beginning of the right file, so the download
    // starts afresh.
    if (have > order.size) {
        base::removeQuietly(part);
        have = 0;
    }
    base::Sha256 hash;
    if (have > 0) hashPrefix(part, have, hash, buffer);
    slot.received = have;

    // A part that is already complete needs no request and goes straight to the digest check. An
    // order of 0 bytes still enters, because the empty part file must be created for the rename.
    if (have < order.size || order.size == 0) {
        client.get(url, {.timeout = _settings.timeout, .rangeStart = have, .stop = stop});
        // Status 206 means the server honoured the range. With any other status the body is taken
        // from byte 0, so the offset and the digest start over, and the zero `have` makes the
        // stream below create the file instead of appending.
        if (have > 0 && client.status() != 206) {
            // The server sent the whole file.
            have = 0;
            hash = base::Sha256();
        }
        base::createParentFolders(part);
        base::FileStream out(part, have > 0 ? base::FileMode::Append : base::FileMode::Create);
        while (const std::size_t got = client.read(buffer)) {
            // Checked before writing, so the part never grows beyond the ordered size, however
            // much the server sends.
            if (have + static_cast<std::int64_t>(got) > order.size) {
                out.close();
                base::removeQuietly(part);
                throw base::FormatError(base::format("{0} is longer than {1} bytes", url, order.size));
            }
            out.write(std::span(buffer).first(got));
            hash.add(std::span(buffer).first(got));
            have += static_cast<std::int64_t>(got);
            slot.received = have;
        }
        // No sync: a file that a power loss damaged after its rename fails the check of its first use, and is fetched
        // again.
    }
    // A short file stays, for the next attempt to go on from.
    if (have != order.size)
        throw base::IoError(base::format("{0} ended after {1} of {2} bytes", url, have, order.size));
    // A complete part with the wrong digest must go: kept, it would be found complete again by the
    // next attempt and fail without a request.
    if (base::toHex(hash.finish()) != order.sha256) {
        base::removeQuietly(part);
        throw base::FormatError(url + " does not have the expected SHA-256");
    }
    // The stream was closed at the end of its block. If the rename throws, the whole part remains,
    // and the next attempt only hashes it and tries the rename again.
    std::filesystem::rename(part, order.target);
}

}  // namespace host::package
