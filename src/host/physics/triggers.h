#pragma once

#include "host/physics/collider.h"

namespace host::physics {

/// For a component that wants to hear when a collider of its object overlaps one of another object, where at least one
/// of the two is a trigger.
///
/// The hooks run after each fixed step, on both objects, while the component is enabled: first the exits, then an entry
/// or a stay for each pair that overlaps. An exception in one is logged.
class TriggerListener {
public:
    virtual void onTriggerEnter(const Ref<Collider>& /*other*/) {}
    virtual void onTriggerStay(const Ref<Collider>& /*other*/) {}
    /// Also when one of the two was disabled or destroyed, so `other` may test false.
    virtual void onTriggerExit(const Ref<Collider>& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

/// Makes the frame loop look for overlaps from now on. Colliders call it.
void watchTriggers();

}  // namespace host::physics
