/*
 * Runs a value along a gradient while playing and writes the colour found there to the renderer
 * through a property block. The renderer is looked up on first use and then kept, and the block is
 * reused from frame to frame.
 */
#include "render/scene/gradient_color.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/app/log.h"
#include "host/scene/scene_object.h"

namespace ovix::render {
namespace {

const host::gfx::PropertyId& gradientColorId() {
    static const host::gfx::PropertyId m_nGradientColorID = "m_fGradientColor";
    return m_nGradientColorID;
}

}  // namespace

void GradientColorCycle::onUpdate() {
    if (host::application().isPlaying) DoUpdate(host::clock().deltaTime());
}

void GradientColorCycle::DoUpdate(float dt) {
    if (!m_pRenderer) m_pRenderer = sceneObject().getComponent<host::gfx::Renderer>();
    // The lookup and the message repeat on each call until a renderer exists.
    if (!m_pRenderer) {
        host::logError(name() + "不存在Renderer！！！", this);
        return;
    }
    float value = m_fEvaluateValue + dt * m_fSpeed;
    // Restarts at 0 and drops the excess: 0.98 + 0.1 * 0.5 = 1.03 becomes 0, not 0.03.
    if (value > 1) value = 0;
    m_fEvaluateValue = value;
    m_pBlock.setColor(gradientColorId(), m_Gradient.evaluate(value));
    m_pRenderer->setBlock(m_pBlock);
}

// Leaves m_fEvaluateValue alone, so the next DoUpdate carries on from the same place.
void GradientColorCycle::ResetColor() {
    if (!m_pRenderer) return;
    m_pBlock.setColor(gradientColorId(), host::Color(1, 1, 1, 1));
    m_pRenderer->setBlock(m_pBlock);
}

void GradientColorCycle::describe(base::TypeBuilder<GradientColorCycle>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, GradientColorCycle, m_Gradient, m_fSpeed, m_fEvaluateValue);
}

void VelmirEffect::describe(base::TypeBuilder<VelmirEffect>& type) { type.extends<GradientColorCycle>(); }

void GradientColor::describe(base::TypeBuilder<GradientColor>& type) { type.extends<GradientColorCycle>(); }

}  // namespace ovix::render
