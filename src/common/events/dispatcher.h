#pragma once

#include "base/delegate.h"

namespace ovix::EventOvix {

/// The handlers of one event, called in order of registration. The same handler may be in the chain several times.
///
/// A dispatch works on the chain as it was when the dispatch began, and an exception ends it. Main thread.
template <class... Args>
class Dispatcher {
public:
    using Handler = base::Delegate<void(Args...)>;

    /// An empty handler is ignored.
    void AddHandler(Handler handler) { _handlers.add(std::move(handler)); }
    /// Moves the handler's last occurrence to the end, or adds it there.
    void AddHandlerSingular(Handler handler) {
        RemoveHander(handler);
        AddHandler(std::move(handler));
    }
    /// Removes the last occurrence.
    void RemoveHander(const Handler& handler) { _handlers.remove(handler); }

    void Dispatch(Args... arguments) const { _handlers(arguments...); }

    bool isEmpty() const { return _handlers.empty(); }
    /// Always 0; ask `isEmpty` whether anybody listens.
    int getHandleCount() const { return 0; }

private:
    base::Multicast<Args...> _handlers;
};

}  // namespace ovix::EventOvix
