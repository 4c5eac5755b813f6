#pragma once

#include <cstdint>

#include "host/gfx/material.h"
#include "host/gfx/renderer.h"
#include "host/scene/behaviour.h"

namespace ovix::extras {

/// Switches the models under its object to a shadow-test material, or their shadow casting on or off.
/// For developers' test scenes. Main thread.
class TestTools : public host::Behaviour {
public:
    using ShadowCastingMode = host::gfx::ShadowCastingMode;

    host::Ref<host::gfx::Material> m_pShadowMaterial;
    ShadowCastingMode m_nShadowCastingMode = ShadowCastingMode::On;

    void SetAllChildModelToShadowMaterial();
    void SetAllChildModelShadowCasterState();

    static void describe(base::TypeBuilder<TestTools>& type);
};

}  // namespace ovix::extras
