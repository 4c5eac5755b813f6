/*
 * Simulates sloshing liquid and passes its state to a shader. While the application plays,
 * onUpdate calls DoUpdate, which gathers frame time until a step is due, derives a velocity from
 * how the object moved and turned, drives a damped spring with the change in it, advances the
 * colour animations and ends in SetDataToShader. Position, angles and velocity carry over from
 * step to step.
 */
#include "render/scene/bottled_water.h"

#include <algorithm>

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/app/log.h"
#include "host/scene/scene_object.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId gravity = "m_vecGravityDir";
    host::gfx::PropertyId dividingLine = "m_fDividingLinePos";
    host::gfx::PropertyId spring = "m_WaveSpring";
    host::gfx::PropertyId surface = "m_ChangeColorData_Surface";
    host::gfx::PropertyId divide = "m_ChangeColorData_Divide";
    host::gfx::PropertyId body = "m_ChangeColorData_Body";
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr float shortestStep = 0.008f;
constexpr float longestStep = 0.032f;

host::Color shown(const std::shared_ptr<BottledWater::ChangeColorData>& data) {
    return data && data->m_bEnable ? data->m_CurrentColor : host::colors::white;
}

}  // namespace

void BottledWater::ChangeColorData::DoUpdate(float fDeltaTime) {
    if (!m_bEnable) return;
    float value = m_fEvaluateValue + m_fSpeed * fDeltaTime;
    if (value > 1) value = 0;
    m_fEvaluateValue = value;
    m_CurrentColor = m_Gradient.evaluate(value);
}

void BottledWater::onUpdate() {
    if (host::application().isPlaying) DoUpdate();
}

void BottledWater::Init() {
    if (!m_pRenderer) m_pRenderer = sceneObject().getComponent<host::gfx::Renderer>();
    if (!m_pRenderer) host::logError("无法取得" + sceneObject().name() + "的Renderer！！！");
}

void BottledWater::DoUpdate() {
    m_fDeltaTime += host::clock().deltaTime();
    // At 240 frames per second a frame lasts about 4.2 ms, so a step runs every second one. A 100
    // ms frame counts as 32 ms and the rest is dropped, which bounds the spring's time step.
    if (m_fDeltaTime < shortestStep) return;
    m_fDeltaTime = std::min(m_fDeltaTime, longestStep);
    const float dt = m_fDeltaTime;
    Init();

    const host::Vec3 position = transform().position();
    // Points against the movement. The first step has no previous position, and computing with the
    // marker would give a huge velocity.
    host::Vec3 m = m_LastFramePos != m_vecMaxValue ? (m_LastFramePos - position) * 0.5f : host::Vec3{};
    m_LastFramePos = position;
    if (m_fRoteWave > 0 && m_LastFrameRote[1] != m_vecMaxValue) {
        const host::Vec3 r = (m_LastFrameRote[0] - m_LastFrameRote[1]) * (m_fRoteWave * 0.01f);
        // The limit drops jumps such as an Euler angle wrapping from 359 to 1: at the default
        // m_fRoteWave those 358 degrees scale to 1.79, 3.2 when squared, while a 10 degree turn
        // gives 0.05 and passes. x and z trade places, so turning about one axis pushes along the
        // other.
        if (host::lengthSquared(r) < 0.05f) m += host::Vec3(r.z, r.y, r.x);
    }
    // Shifted after use, so the turn used above lags one step and the first two steps have none.
    m_LastFrameRote[1] = m_LastFrameRote[0];
    m_LastFrameRote[0] = transform().eulerAngles();

    const host::Vec3 v = m / dt;
    const host::Vec3 dv = v - m_vecLastFrameVelocity;
    m_vecLastFrameVelocity = v;

    host::Vec3& a = m_vecSpringAcceleration;
    host::Vec3& s = m_WaveSpring;
    const float k = m_fSpringCoefficient;
    const float i = 1 - m_fMass;
    const float g = 1 - m_fDamp;
    // Computed first because a.x also takes 5% of it, before stiffness and damping are applied.
    const float ay = a.y - i * dv.y / dt;
    a.x = (a.x - i * dv.x / dt + 0.05f * ay - k * s.x) * g;
    a.y = (ay - k * s.y) * g;
    a.z = (a.z - i * dv.z / dt - k * s.z) * g;

    s += 5 * dt * dt * a;
    const float length = glm::length(s);
    s.x -= dt * s.x * length;
    s.z -= dt * s.z * length;
    s.y = 0;

    for (const auto& data : {m_pChangeColorData_Surface, m_pChangeColorData_Divide, m_pChangeColorData_Body})
        if (data) data->DoUpdate(dt);
    m_fDeltaTime = 0;
    SetDataToShader();
}

void BottledWater::SetDataToShader() {
    if (!m_pRenderer) return;
    if (!m_pBlock) m_pBlock = std::make_unique<host::gfx::PropertyBlock>();
    host::gfx::PropertyBlock& block = *m_pBlock;
    // Gravity and the spring are turned from world into object space, so they follow the
    // container's rotation.
    block.setVector(uniforms().gravity, transform().inverseTransformDirection(host::axis::down));
    block.setFloat(uniforms().dividingLine, m_fDividingLinePos);
    block.setVector(uniforms().spring, transform().inverseTransformDirection(m_WaveSpring));
    block.setColor(uniforms().surface, shown(m_pChangeColorData_Surface));
    block.setColor(uniforms().divide, shown(m_pChangeColorData_Divide));
    block.setColor(uniforms().body, shown(m_pChangeColorData_Body));
    m_pRenderer->setBlock(block);
}

void BottledWater::ChangeColorData::describe(base::TypeBuilder<ChangeColorData>& type) {
    OVIX_FIELDS(type, ChangeColorData, m_bEnable, m_fSpeed, m_Gradient, m_fEvaluateValue, m_CurrentColor);
}

void BottledWater::describe(base::TypeBuilder<BottledWater>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, BottledWater, m_fDividingLinePos, m_fMass, m_fSpringCoefficient, m_fDamp, m_fRoteWave,
                m_pChangeColorData_Surface, m_pChangeColorData_Divide, m_pChangeColorData_Body, m_pRenderer);
}

}  // namespace ovix::render
