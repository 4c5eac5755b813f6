#include "common/core/job_dispatcher.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

#include "base/immortal.h"
#include "host/app/log.h"

namespace ovix {
namespace {

using Action = JobDispatcher::Action;
using Batch = std::list<Action>;

/// The actions that wait for the main thread. It takes them only while it is open.
///
/// No action is run or destroyed under the lock, since either may post again.
class Backlog {
public:
    bool isOpen() const { return _mainThreadId.load() != std::thread::id(); }
    bool hasActions() const { return _hasActions; }
    bool defersThisThread() const { return isOpen() && _mainThreadId.load() != std::this_thread::get_id(); }

    void open() { _mainThreadId = std::this_thread::get_id(); }

    /// Returns what was waiting; nothing can join it afterwards.
    Batch close() {
        const std::lock_guard lock(_mutex);
        _mainThreadId = std::thread::id();
        return takeLocked();
    }

    Batch take() {
        const std::lock_guard lock(_mutex);
        return takeLocked();
    }

    enum class End { Front, Back };

    /// Moves the actions in. When closed it leaves them with the caller and answers false.
    bool put(Batch& actions, End end) {
        const std::lock_guard lock(_mutex);
        if (!isOpen()) return false;
        _backlist.splice(end == End::Front ? _backlist.begin() : _backlist.end(), actions);
        _hasActions = !_backlist.empty();
        return true;
    }

private:
    Batch takeLocked() {
        _hasActions = false;
        return std::exchange(_backlist, {});
    }

    std::mutex _mutex;
    Batch _backlist;
    std::atomic<bool> _hasActions = false;       ///< Spares an idle frame the lock.
    std::atomic<std::thread::id> _mainThreadId;  ///< No thread while closed.
};

Backlog& backlog() {
    static base::Immortal<Backlog> instance;
    return *instance;
}

void run(const Action& action) {
    if (!action) base::throwNullReference("action");
    action();
}

/// When an action throws, `batch` holds those after it.
void callBackLisk(Batch& batch) {
    while (!batch.empty()) {
        const Action action = std::move(batch.front());
        batch.pop_front();
        run(action);
    }
}

void runLoggingErrors(Batch& batch) {
    while (!batch.empty()) host::guarded([&] { callBackLisk(batch); });
}

/// Runs the batch up to its first error. The rest then waits for the next update or, when none will come, runs now.
void runBatch(Batch batch) {
    try {
        callBackLisk(batch);
    } catch (...) {
        if (!backlog().put(batch, Backlog::End::Front)) runLoggingErrors(batch);
        throw;
    }
}

}  // namespace

void JobDispatcher::Initialize() {
    if (backlog().isOpen())
        Clear();
    else
        backlog().open();
}

void JobDispatcher::DispatchMain(Action action) {
    if (!backlog().defersThisThread()) return run(action);

    Batch posted;
    posted.push_back(std::move(action));
    if (!backlog().put(posted, Backlog::End::Back)) run(posted.front());
}

void JobDispatcher::Update() {
    if (backlog().hasActions()) runBatch(backlog().take());
}

void JobDispatcher::Clear() { backlog().take(); }

void JobDispatcher::destroy() { runBatch(backlog().close()); }

}  // namespace ovix
