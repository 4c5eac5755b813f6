#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"

namespace host {
class HttpClient;
}

namespace host::package {

/// A file to bring into the cache.
struct TransferOrder {
    std::vector<std::string> urls;  ///< Tried in turn, attempt by attempt.
    base::Path target;
    std::int64_t size = 0;
    std::string sha256;  ///< In lower-case hexadecimal.
};

/// Fetches files side by side, each on the next free thread as soon as one is free, with no wait for a frame. A file
/// streams into "<target>.part", resumes from what that holds, and is renamed into place only once its size and
/// SHA-256 are right, so neither a kill nor a full disk ever leaves a wrong file under the target's name.
///
/// Made and dropped on the main thread; the counters may be read from any thread. Dropping it stops the transfers and
/// joins the threads, as does the host's shutdown.
class TransferPool {
public:
    enum class State { Waiting, Running, Succeeded, Failed };

    struct Settings {
        int concurrency = 10;
        int retries = 3;  ///< Attempts after the first.
        std::chrono::milliseconds timeout{60000};
        std::chrono::milliseconds retryPause{250};  ///< Grows with each attempt.
    };

    TransferPool(std::vector<TransferOrder> orders, Settings settings);
    TransferPool(const TransferPool&) = delete;
    TransferPool& operator=(const TransferPool&) = delete;
    ~TransferPool();

    void start();
    /// Files in transfer go on; no new one starts until `resume`.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    /// Ends every transfer promptly, keeping what arrived for the next time, and joins the threads.
    void stop();

    std::size_t size() const { return _orders.size(); }
    const TransferOrder& order(std::size_t index) const { return _orders[index]; }
    State state(std::size_t index) const { return _slots[index].state; }
    /// Of the file so far, counting what a previous run left.
    std::int64_t received(std::size_t index) const { return _slots[index].received; }
    std::string error(std::size_t index) const;
    /// Succeeded or failed.
    std::size_t endedCount() const { return _ended; }

private:
    struct Slot {
        std::atomic<State> state = State::Waiting;
        std::atomic<std::int64_t> received = 0;
        std::string error;  ///< Under `_errorMutex`.
    };

    void work(const std::stop_token& stop);
    bool fetch(std::size_t index, const std::stop_token& stop, HttpClient& client, std::string& error);
    void fetchOnce(std::size_t index, const std::string& url, const std::stop_token& stop, HttpClient& client);

    const std::vector<TransferOrder> _orders;
    const Settings _settings;
    std::unique_ptr<Slot[]> _slots;
    std::atomic<std::size_t> _next = 0;
    std::atomic<std::size_t> _ended = 0;
    std::atomic<bool> _paused = false;
    mutable std::mutex _errorMutex;
    std::vector<std::jthread> _threads;
};

}  // namespace host::package
