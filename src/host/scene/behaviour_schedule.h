#pragma once

#include <cstdint>
#include <vector>

namespace host {

class Behaviour;

/// The enabled behaviours in the order in which their frame hooks run. Internal to the host.
///
/// Leaving only blanks a slot, and joining waits for `admitNewcomers`, so hooks may enable, disable and destroy freely
/// during a pass.
class BehaviourSchedule {
public:
    enum class Hook { FixedUpdate, Update, LateUpdate, ImmediateGui };

    static BehaviourSchedule& instance();

    void add(Behaviour& behaviour);
    void remove(Behaviour& behaviour);

    /// Runs the first-frame hooks that are due, and lets their behaviours into the passes.
    void admitNewcomers();
    void run(Hook hook);
    /// Called by a hook that its class did not override: the behaviour's slot no longer runs that hook.
    void skip(const Behaviour& behaviour, Hook hook);

private:
    /// 24 bytes, so that a pass over many idle behaviours reads as little memory as it can.
    struct Slot {
        int order = 0;
        std::uint8_t skipped = 0;  ///< A bit for each hook that the behaviour's class does not override.
        std::uint64_t sequence = 0;
        Behaviour* behaviour = nullptr;

        /// By execution order, then by when the behaviour was enabled.
        bool operator<(const Slot& other) const {
            return order != other.order ? order < other.order : sequence < other.sequence;
        }
    };

    static void renumber(std::vector<Slot>& slots, std::size_t from, bool waiting);
    void runFirstFrameHooks();

    static constexpr std::uint8_t allHooks = 0xFF;

    std::vector<Slot> _running;
    std::vector<std::uint8_t> _skipped;  ///< `skipped` of each running slot, or all hooks for a blank one.
    std::vector<Slot> _waiting;
    std::uint64_t _lastSequence = 0;
    bool _hasBlanks = false;
};

}  // namespace host
