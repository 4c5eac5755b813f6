#pragma once

#include <algorithm>
#include <list>
#include <string_view>
#include <utility>

#include "base/delegate.h"

namespace ovix::resource {

/// The callbacks that wait for something to complete. Each is taken out before it runs, so it runs once, and one that
/// an earlier callback removes does not run. The owner must keep itself alive while they run.
template <class... Args>
class CallbackQueue {
public:
    using Callback = base::Delegate<void(Args...)>;

    /// The rule of every `completed` event: at once, and unshielded, when it is over; otherwise in turn. An empty
    /// callback is ignored.
    void runOrAdd(bool completed, Callback callback, Args... arguments) {
        if (!callback) return;
        if (completed)
            callback(arguments...);
        else
            _callbacks.push_back(std::move(callback));
    }

    /// Removes the first equal one.
    void remove(const Callback& callback) {
        if (const auto found = std::ranges::find(_callbacks, callback); found != _callbacks.end()) take(found);
    }

    void clear() { std::exchange(_callbacks, {}); }

    /// An exception ends the run, and the callbacks after it stay.
    void run(Args... arguments) {
        while (!_callbacks.empty()) take(_callbacks.begin())(arguments...);
    }

    /// Hands the text of whatever a callback throws to `report(std::string_view)`, and goes on. What carries no text
    /// of its own is reported as `unknownException`.
    template <class Report>
    void runShielded(Report report, Args... arguments) {
        while (!_callbacks.empty()) {
            try {
                run(arguments...);
            } catch (const std::exception& error) {
                report(std::string_view(error.what()));
            } catch (...) {
                report(unknownException);
            }
        }
    }

    static constexpr std::string_view unknownException = "unknown exception";

private:
    /// The callback dies once the list is whole again, since what it owns may call back in.
    Callback take(typename std::list<Callback>::iterator position) {
        Callback taken = std::move(*position);
        _callbacks.erase(position);
        return taken;
    }

    std::list<Callback> _callbacks;
};

}  // namespace ovix::resource
