#pragma once

#include <string>

#include "base/delegate.h"

namespace host::gui {

class Widget;

/// What a handler of a toolkit event receives.
struct EventContext {
    Widget* sender = nullptr;
    /// For a link click, the link's data; else empty.
    std::string data;
};

using EventCallback = base::Delegate<void(EventContext& context)>;

/// The handlers of one event of one object. Adding a handler that is already there changes nothing.
class EventListener {
public:
    void add(EventCallback callback) {
        if (!_handlers.contains(callback)) _handlers.add(std::move(callback));
    }
    void remove(const EventCallback& callback) { _handlers.remove(callback); }
    /// Leaves only this handler.
    void set(EventCallback callback) {
        _handlers.clear();
        add(std::move(callback));
    }
    void clear() { _handlers.clear(); }
    bool empty() const { return _handlers.empty(); }
    std::size_t size() const { return _handlers.size(); }

    /// Calls the handlers as they were when the call began; each may remove any of them, or dispose the sender.
    void call(EventContext& context) const { _handlers(context); }

private:
    base::Multicast<EventContext&> _handlers;
};

}  // namespace host::gui
