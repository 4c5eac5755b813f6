#include "common/core/main_thread_queue.h"

#include <utility>

#include "host/app/log.h"

namespace ovix::common {
namespace {

void run(const MainThreadQueue::Action& action) {
    if (!action) base::throwNullReference("action");
    action();
}

/// When an action throws, `batch` holds those after it.
void callBackLisk(std::list<MainThreadQueue::Action>& batch) {
    while (!batch.empty()) {
        const MainThreadQueue::Action action = std::move(batch.front());
        batch.pop_front();
        run(action);
    }
}

}  // namespace

void MainThreadQueue::dispatch(Action action) {
    if (_mainThreadId.load() == std::this_thread::get_id())
        run(action);
    else
        defer(std::move(action));
}

void MainThreadQueue::defer(Action action) {
    Batch posted;
    posted.push_back(std::move(action));
    if (!put(posted, End::Back)) run(posted.front());
}

void MainThreadQueue::drain() {
    if (_hasActions) runBatch(take());
}

void MainThreadQueue::close() {
    // Whoever found the queue open still holds the lock, so `take` sees that action too.
    _mainThreadId = std::thread::id();
    runBatch(take());
}

bool MainThreadQueue::put(Batch& actions, End end) {
    const std::lock_guard lock(_mutex);
    if (!isOpen()) return false;
    _backlist.splice(end == End::Front ? _backlist.begin() : _backlist.end(), actions);
    _hasActions = !_backlist.empty();
    return true;
}

MainThreadQueue::Batch MainThreadQueue::take() {
    const std::lock_guard lock(_mutex);
    _hasActions = false;
    return std::exchange(_backlist, {});
}

/// Runs the batch up to its first error. The rest then waits for the next drain or, when none will come, runs now.
void MainThreadQueue::runBatch(Batch batch) {
    try {
        callBackLisk(batch);
    } catch (...) {
        if (!put(batch, End::Front))
            while (!batch.empty()) host::guarded([&] { callBackLisk(batch); });
        throw;
    }
}

}  // namespace ovix::common
