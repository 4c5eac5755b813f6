#pragma once

#include "host/physics/collider.h"
#include "host/physics/triggers.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// On an object with a trigger collider: tells game code whether it touches water now. It keeps only the collider
/// reported last. Main thread.
class TheWaterProber final : public host::Behaviour, public host::physics::TriggerListener {
public:
    host::Ref<host::physics::Collider> m_pCollision;  ///< Null when not in water.

    bool IsInTheWater() const { return static_cast<bool>(m_pCollision); }

    void onTriggerEnter(const host::Ref<host::physics::Collider>& other) override { m_pCollision = other; }
    void onTriggerStay(const host::Ref<host::physics::Collider>& other) override { m_pCollision = other; }
    void onTriggerExit(const host::Ref<host::physics::Collider>& /*other*/) override { m_pCollision = nullptr; }

    static void describe(base::TypeBuilder<TheWaterProber>& type);
};

}  // namespace ovix::render
