/*
 * Has the sound engine prepare and unprepare events by name, with one agent per event holding the
 * state. The manager's prepareEvent lets stream events through without an agent and calls prepare
 * only from EAS_None or EAS_Unloaded, since prepare itself does not look at the state.
 */
#include "resource/audio/event_prepare_agent.h"

#include "host/sound/sound_engine.h"

namespace ovix::audio {
namespace {

using host::sound::Result;

/// The one-name array handed to the sound engine, shared by every agent.
std::string (&passParam())[1] {
    static std::string _passParam[1];
    return _passParam;
}

}  // namespace

bool EventPreareAgent::prepare() {
    // The array keeps the name that the last agent put there, so it is filled again right before
    // each engine call.
    passParam()[0] = _eventName;
    const bool prepared = host::sound::soundEngine().prepareEvents(passParam()) == Result::Success;
    _agentState = prepared ? EAgentState::EAS_Ready : EAgentState::EAS_Failed;
    return prepared;
}

bool EventPreareAgent::unloadPrepareAgent() {
    if (_agentState != EAgentState::EAS_Ready) return true;
    passParam()[0] = _eventName;
    const bool unprepared = host::sound::soundEngine().unprepareEvents(passParam()) == Result::Success;
    // A refused unprepare ends in EAS_Failed, after which prepareEvent answers false for this
    // event until unloadAllAgent drops the agent.
    _agentState = unprepared ? EAgentState::EAS_Unloaded : EAgentState::EAS_Failed;
    return unprepared;
}

bool EventPreareAgentMgr::prepareEvent(const std::string& eventName) {
    if (eventName.empty()) return false;
    if (isStreamEvent(eventName)) return true;
    // A new name gets an empty pointer here, which the next line fills.
    auto& agent = _prepareAgents[eventName];
    if (!agent) agent = std::make_unique<EventPreareAgent>(eventName);
    // An unprepared event can be prepared again; a failed one is not tried twice.
    if (agent->agentState() == EAgentState::EAS_None || agent->agentState() == EAgentState::EAS_Unloaded)
        return agent->prepare();
    return agent->agentState() == EAgentState::EAS_Ready;
}

void EventPreareAgentMgr::unloadPrepareAgent(const std::string& eventName) {
    if (const auto* agent = _prepareAgents.find(eventName)) (*agent)->unloadPrepareAgent();
}

void EventPreareAgentMgr::unloadAllAgent() {
    for (auto& [name, agent] : _prepareAgents) agent->unloadPrepareAgent();
    _prepareAgents.clear();
}

const EventPreareAgent* EventPreareAgentMgr::agent(std::string_view eventName) const {
    const auto* agent = _prepareAgents.find(eventName);
    return agent ? agent->get() : nullptr;
}

}  // namespace ovix::audio
