/*
 * Delivers events in three ways: in a fresh record, in the one reused record, or from the queue of
 * posted ones.
 */
#include "common/events/event_dispatcher.h"

#include "base/scope_exit.h"

namespace ovix::EventOvix {

void EventDispatcher::dispatchEvent(std::string_view type, base::Value data) {
    EventObject event(type, std::move(data));
    dispatch(type, event);
}

void EventDispatcher::dispatchCachedEvent(std::string_view type, base::Value data) {
    // The record is only borrowed: an outer dispatch gets its content back, and no payload outlives its event.
    const std::shared_ptr<EventObject> event = _eventObject;
    // Copied rather than moved out, since `type` may be a view of this very name when a handler
    // passes on its event's `type()`.
    const std::string outerType = event->m_ntype;
    base::Value outerData = std::exchange(event->m_data, std::move(data));
    const base::ScopeExit restore([&] {
        event->m_ntype = outerType;
        std::swap(event->m_data, outerData);
    });
    event->m_ntype = type;
    dispatch(event->m_ntype, *event);
}

void EventDispatcher::dispatchCachedEvent_safe(std::string_view type, base::Value data) {
    try {
        dispatchCachedEvent(type, std::move(data));
    } catch (const std::exception& error) {
        host::logWarning(error.what());
    }
}

void EventDispatcher::update(float /*fElapsed*/) {
    // Expires when a handler destroys the dispatcher, and the loop then ends without touching a
    // member.
    const std::weak_ptr stillHere = _postEvents;
    while (!stillHere.expired() && !_postEvents->empty()) {
        // Taken off the queue before its handlers run, so an event whose handler throws is not
        // delivered again.
        EventObject event = std::move(_postEvents->front());
        _postEvents->pop_front();
        dispatch(event.type(), event);
    }
}

}  // namespace ovix::EventOvix
