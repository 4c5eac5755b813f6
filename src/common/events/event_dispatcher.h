#pragma once

#include <list>
#include <memory>
#include <string_view>

#include "common/events/event_dispatcher_t.h"
#include "common/events/event_object.h"

namespace ovix::EventOvix {

using EventHandler = base::Delegate<void(EventBase&)>;

/// Something that sends event records to handlers, by the records' names.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;

    virtual void on(std::string_view evt, EventHandler handler) = 0;
    virtual void off(std::string_view evt, const EventHandler& handler) = 0;
    virtual void dispatch(EventBase& ctx) = 0;
    virtual bool hasEventListener(std::string_view evt) const = 0;
};

/// Dispatches event records at once or at the next `update`. A handler's exception reaches the caller. Main thread.
class EventDispatcher : public EventDispatcherT<EventBase&>, public IEventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void on(std::string_view evt, EventHandler handler) override { register_(evt, std::move(handler)); }
    void off(std::string_view evt, const EventHandler& handler) override { unregister(evt, handler); }
    bool hasEventListener(std::string_view evt) const override { return EventDispatcherT::hasEventListener(evt); }

    using EventDispatcherT::dispatch;
    void dispatch(EventBase& ctx) override { dispatch(ctx.type(), ctx); }
    /// In a record of its own.
    void dispatchEvent(std::string_view type, base::Value data = {});
    /// In the dispatcher's one reused record, without allocating. Handlers may nest such dispatches.
    void dispatchCachedEvent(std::string_view type, base::Value data = {});
    /// The same, logging a handler's exception as a warning.
    void dispatchCachedEvent_safe(std::string_view type, base::Value data = {});

    void postEvent(std::string_view type, base::Value data = {}) { _postEvents->emplace_back(type, std::move(data)); }
    /// Delivers the posted events, and those that their handlers post. After an exception the events behind the failing
    /// one wait for the next call.
    void update(float fElapsed);

private:
    // Both are shared with a running dispatch, whose handlers may destroy the dispatcher.
    std::shared_ptr<EventObject> _eventObject = std::make_shared<EventObject>("");
    std::shared_ptr<std::list<EventObject>> _postEvents = std::make_shared<std::list<EventObject>>();
};

}  // namespace ovix::EventOvix
