#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace ovix::common {

/// Actions that wait for the main thread. While it is closed, whatever is handed in runs at once on the calling thread.
/// `dispatch` and `defer` are for any thread. Running an empty action throws NullReferenceError.
///
/// No action is run or destroyed under the lock, since either may post again.
class MainThreadQueue {
public:
    using Action = std::function<void()>;

    /// Makes the calling thread the main thread.
    void open() { _mainThreadId = std::this_thread::get_id(); }
    bool isOpen() const { return _mainThreadId.load() != std::thread::id(); }

    /// Runs the action at once on the main thread; from another it waits for `drain`.
    void dispatch(Action action);
    /// The action waits for `drain`, also when the main thread hands it in.
    void defer(Action action);

    /// Runs what is waiting, in order. When an action throws, those after it wait for the next call.
    void drain();
    /// Drops what is waiting without running it.
    void clear() { take(); }
    /// Runs all that is waiting. Then it throws the first error on; later ones are logged.
    void close();

private:
    using Batch = std::list<Action>;
    enum class End { Front, Back };

    /// Moves the actions in. When closed it leaves them with the caller and answers false.
    bool put(Batch& actions, End end);
    Batch take();
    void runBatch(Batch batch);

    std::mutex _mutex;
    Batch _backlist;
    std::atomic<bool> _hasActions = false;       ///< Spares an idle frame the lock.
    std::atomic<std::thread::id> _mainThreadId;  ///< No thread while closed.
};

}  // namespace ovix::common
