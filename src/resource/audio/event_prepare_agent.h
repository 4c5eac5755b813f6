#pragma once

#include <memory>
#include <string>

#include "base/ordered_map.h"

namespace ovix::audio {

enum class EAgentState { EAS_None = 0, EAS_Ready = 1, EAS_Failed = 2, EAS_Unloaded = 3 };

/// The preparation of one event: the sound engine loads its media before it is posted. Main thread.
class EventPreareAgent {
public:
    explicit EventPreareAgent(std::string eventName) : _eventName(std::move(eventName)) {}

    EAgentState agentState() const { return _agentState; }
    const std::string& eventName() const { return _eventName; }

    /// True once ready; a failure is final.
    bool prepare();
    /// True, changing nothing, for an agent that is not ready.
    bool unloadPrepareAgent();

private:
    std::string _eventName;
    EAgentState _agentState = EAgentState::EAS_None;
};

/// Prepares events on demand, once each, except those whose media stream and need no preparation. Main thread.
class EventPreareAgentMgr {
public:
    /// Whether the event can be posted now: false for an empty name or a failed preparation.
    bool prepareEvent(const std::string& eventName);
    void unloadPrepareAgent(const std::string& eventName);
    /// Unprepares every event and forgets them.
    void unloadAllAgent();

    void regHasStreamEvent(const std::string& evtName, bool isStream) { _streamEvents[evtName] = isStream; }
    /// Registered, whatever its flag.
    bool isStreamEvent(std::string_view evtName) const { return _streamEvents.contains(evtName); }
    const EventPreareAgent* agent(std::string_view eventName) const;

private:
    base::OrderedMap<std::string, bool> _streamEvents;
    base::OrderedMap<std::string, std::unique_ptr<EventPreareAgent>> _prepareAgents;
};

}  // namespace ovix::audio
