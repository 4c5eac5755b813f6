#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "base/format.h"
#include "base/ordered_map.h"
#include "common/events/dispatcher.h"
#include "host/app/log.h"

namespace ovix::EventOvix {

/// Handler chains by event name. A handler may change the dispatcher in any way, or destroy it. Main thread.
template <class... Args>
class EventDispatcherT {
public:
    using Handler = base::Delegate<void(Args...)>;

    virtual ~EventDispatcherT() = default;

    void register_(std::string_view evt, Handler handler) { _events[evt].AddHandler(std::move(handler)); }
    /// As `register_`, without adding a further occurrence of a handler that is there.
    void registerSingular(std::string_view evt, Handler handler) {
        _events[evt].AddHandlerSingular(std::move(handler));
    }
    void unregister(std::string_view evt, const Handler& handler) {
        if (Dispatcher<Args...>* chain = _events.find(evt)) chain->RemoveHander(handler);
    }
    void clear() {
        // The handlers die once the map is empty, since what they own may unregister in its destructor.
        [[maybe_unused]] const auto forgotten = std::exchange(_events, {});
    }

    void dispatch(std::string_view evt, Args... arguments) {
        if (const Dispatcher<Args...>* chain = _events.find(evt)) chain->Dispatch(arguments...);
    }
    /// Arguments that are left out are zero or empty.
    template <class... Given>
    requires(sizeof...(Given) > 0 && sizeof...(Given) < sizeof...(Args)) void dispatch(std::string_view evt,
                                                                                       Given&&... given) {
        using Next = std::remove_cvref_t<std::tuple_element_t<sizeof...(Given), std::tuple<Args...>>>;
        dispatch(evt, std::forward<Given>(given)..., Next());
    }

    virtual bool hasEventListener(std::string_view evt) const {
        const Dispatcher<Args...>* chain = _events.find(evt);
        return chain && !chain->isEmpty();
    }
    /// A name stays registered after its last handler has left, until `clear`.
    bool isRegistered(std::string_view evt) const { return _events.contains(evt); }

    /// Logs a line for each name that has handlers.
    void printDebugInfo() const {
        // Over a copy, since a log listener may register.
        for (const auto events = _events; const auto& [name, chain] : events)
            if (!chain.isEmpty()) host::logInfo(base::format("event:{0} count:{1}", name, chain.getHandleCount()));
    }

private:
    base::OrderedMap<std::string, Dispatcher<Args...>> _events;
};

}  // namespace ovix::EventOvix
