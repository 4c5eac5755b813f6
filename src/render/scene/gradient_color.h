#pragma once

#include "host/gfx/renderer.h"
#include "host/math/curve.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// Cycles a colour along a gradient and gives it to its object's renderer as the renderer-wide "m_fGradientColor".
/// It puts white back when it is disabled or destroyed. Main thread.
class GradientColorCycle : public host::Behaviour {
public:
    host::Gradient m_Gradient;
    float m_fSpeed = 1;  ///< Gradient positions per second.
    float m_fEvaluateValue = 0;

    void DoUpdate(float dt);
    void ResetColor();

    static void describe(base::TypeBuilder<GradientColorCycle>& type);

private:
    void onUpdate() override;
    void onDisable() override { ResetColor(); }
    void onDestroy() override { ResetColor(); }

    host::Ref<host::gfx::Renderer> m_pRenderer;  ///< Found on the first update.
    host::gfx::PropertyBlock m_pBlock;
};

/// The two names under which scenes carry the gradient colour.
class VelmirEffect final : public GradientColorCycle {
public:
    static void describe(base::TypeBuilder<VelmirEffect>& type);
};

class GradientColor final : public GradientColorCycle {
public:
    static void describe(base::TypeBuilder<GradientColor>& type);
};

}  // namespace ovix::render
