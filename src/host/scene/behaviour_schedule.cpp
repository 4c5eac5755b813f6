/*
 * Keeps live behaviours in two lists: newcomers wait in one until `admitNewcomers` merges them
 * into the other, which `run` walks. Each behaviour remembers its list and index, so leaving needs
 * no search, but whatever moves slots must renumber them. Admission moves and erases running
 * slots, so it belongs between passes, not inside one.
 */
#include "host/scene/behaviour_schedule.h"

#include "base/immortal.h"
#include "host/app/application.h"
#include "host/app/log.h"
#include "host/scene/behaviour.h"

namespace host {

BehaviourSchedule& BehaviourSchedule::instance() {
    static base::Immortal<BehaviourSchedule> schedule;
    return *schedule;
}

void BehaviourSchedule::add(Behaviour& behaviour) {
    // The growing sequence breaks ties in order, so a behaviour enabled again goes behind its
    // equals.
    _waiting.push_back({.order = behaviour.executionOrder(), .sequence = ++_lastSequence, .behaviour = &behaviour});
    renumber(_waiting, _waiting.size() - 1, true);
}

void BehaviourSchedule::remove(Behaviour& behaviour) {
    // The behaviour must be listed: a slot of -1 would turn into a huge index.
    const auto slot = static_cast<std::size_t>(std::exchange(behaviour._slot, -1));
    if (behaviour._waiting) {
        _waiting[slot].behaviour = nullptr;
    } else {
        _running[slot].behaviour = nullptr;
        // With every bit set, a pass steps over the blank without reading its slot.
        _skipped[slot] = allHooks;
    }
    _hasBlanks = true;
}

void BehaviourSchedule::renumber(std::vector<Slot>& slots, std::size_t from, bool waiting) {
    for (std::size_t i = from; i < slots.size(); ++i) {
        if (Behaviour* behaviour = slots[i].behaviour) {
            behaviour->_slot = static_cast<std::ptrdiff_t>(i);
            behaviour->_waiting = waiting;
        }
    }
}

void BehaviourSchedule::runFirstFrameHooks() {
    // In batches, since a hook may enable further behaviours.
    for (std::size_t next = 0; next < _waiting.size();) {
        // Only the part that has not run is sorted; the slots before `next` are done.
        std::sort(_waiting.begin() + static_cast<std::ptrdiff_t>(next), _waiting.end());
        renumber(_waiting, next, true);
        // `end` is fixed for the batch. If the second of three hooks enables a fourth behaviour,
        // the batch still ends at 3, and the outer loop sorts and runs the fourth.
        for (const std::size_t end = _waiting.size(); next < end; ++next) {
            Behaviour* const behaviour = _waiting[next].behaviour;
            // Marked before the call, so neither an exception nor enabling the behaviour again
            // repeats the hook.
            if (behaviour && !std::exchange(behaviour->_started, true))
                guarded([behaviour] { behaviour->onFirstFrame(); }, behaviour);
        }
    }
}

void BehaviourSchedule::admitNewcomers() {
    if (_waiting.empty() && !_hasBlanks) return;
    runFirstFrameHooks();
    _running.insert(_running.end(), _waiting.begin(), _waiting.end());
    _waiting.clear();
    std::erase_if(_running, [](const Slot& slot) { return !slot.behaviour; });
    // The linear check saves the sort when the newcomers already belong at the end.
    if (!std::is_sorted(_running.begin(), _running.end())) std::sort(_running.begin(), _running.end());
    renumber(_running, 0, false);
    _skipped.resize(_running.size());
    // The slots have moved, so the byte list is rebuilt from the mask that each slot carries with
    // it.
    std::ranges::transform(_running, _skipped.begin(), &Slot::skipped);
    _hasBlanks = false;
}

void BehaviourSchedule::run(Hook hook) {
    // In the order of `Hook`, whose value is the index here and the bit below: LateUpdate is 2, so
    // its bit is 4.
    constexpr void (Behaviour::*methods[])() = {&Behaviour::onFixedUpdate, &Behaviour::onUpdate,
                                                &Behaviour::onLateUpdate, &Behaviour::onImmediateGui};
    const auto method = methods[static_cast<int>(hook)];
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<int>(hook));
    const bool playing = application().isPlaying;
    // The masks come first, so that behaviours with nothing to do in this pass cost one byte each.
    for (std::size_t i = 0; i < _running.size(); ++i) {
        if (_skipped[i] & bit) continue;
        Behaviour* const behaviour = _running[i].behaviour;
        if (behaviour && (playing || behaviour->runsWhileEditing()))
            guarded([&] { (behaviour->*method)(); }, behaviour);
    }
}

void BehaviourSchedule::skip(const Behaviour& behaviour, Hook hook) {
    // An index into the waiting list would mark some other behaviour's running slot.
    if (behaviour._waiting || behaviour._slot < 0) return;
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<int>(hook));
    const auto slot = static_cast<std::size_t>(behaviour._slot);
    // The slot's copy survives sorting; the byte list is what a pass reads.
    _running[slot].skipped |= bit;
    _skipped[slot] |= bit;
}

}  // namespace host
