/*
 * Turns a camera's recent movement and turning into two fading vectors and draws a blur from them.
 * Each render adds the frame time to a state kept with the camera; once enough has gathered, one
 * step measures the change in position and view direction, adds it under a ramped weight and lets
 * both vectors decay. The material gets the vectors on every render, so frames between steps reuse
 * the last result.
 */
#include "render/effects/motion_blur.h"

#include <algorithm>
#include <cmath>

#include "host/app/clock.h"
#include "host/scene/transform.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId blurVector{"m_BlurVector"};
    gfx::PropertyId turnVector{"m_RoteBlurVector"};
    gfx::PropertyId motionData{"m_MotionData"};
    gfx::Keyword low{"MotionBlurQuality_Low"};
    gfx::Keyword middle{"MotionBlurQuality_Middle"};
    gfx::Keyword high{"MotionBlurQuality_High"};
    gfx::Keyword edgeCorrection{"OnMotionBlurEdgeCorrection"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr float motionStep = 0.016f;  ///< Seconds of frame time that one motion step needs.

/// In the camera's axes: right, up, forward.
host::Vec3 inCameraAxes(const host::Vec3& v, const host::Transform& camera) {
    return {glm::dot(v, camera.right()), glm::dot(v, camera.up()), glm::dot(v, camera.forward())};
}

}  // namespace

std::uint32_t MotionBlur::pipelineSwitch() { return KorvanePipeline::m_OnMotionBlur; }

void MotionBlur::DoCameraMove(KorvaneAdditionalCameraData& pCameraData) {
    MotionState& state = pCameraData.GetCameraDataForMotionBlur();
    state.m_fTimeForMotionBlur += host::clock().deltaTime();
    if (state.m_fTimeForMotionBlur >= motionStep) {
        // Uses the gathered time as its step length, so the reset must follow it: two frames of
        // 0.010 s make one step of 0.020 s.
        DoCameraMoveInter(pCameraData);
        state.m_fTimeForMotionBlur = 0;
    }
    const Uniforms& ids = uniforms();
    m_EffectsMaterial->setVector(ids.blurVector, state.m_BlurVector);
    m_EffectsMaterial->setVector(ids.turnVector, state.m_RoteBlurVector);
    m_EffectsMaterial->setVector(
        ids.motionData, host::Vec4(m_fValue, ZDirMultiple(state), m_fAttenuation * 30, m_fEdgeCorrectionValue));
}

MotionBlur::MotionState& MotionBlur::DoCameraMoveInter(KorvaneAdditionalCameraData& pCameraData) {
    MotionState& state = pCameraData.GetCameraDataForMotionBlur();
    const float dt = state.m_fTimeForMotionBlur;
    const host::Transform& camera = pCameraData.transform();
    const host::Vec3 position = camera.position();
    const host::Vec3 forward = camera.forward();
    const bool still = host::same(position, state.m_LastPos) && host::same(forward, state.m_LastViewDir);
    // This ramp weights new motion. At a duration of 0.5, a step of 0.02 s moves it by 0.01, so
    // full weight takes two seconds of continuous motion.
    state.m_fPrecent += still ? -dt * m_fDuration : dt * m_fDuration;
    state.m_fPrecent = std::clamp(state.m_fPrecent, 0.0f, 1.0f);

    const host::Vec3 moved = position - state.m_LastPos;
    state.m_LastPos = position;
    state.m_BlurVector = IncreaseMotionVector(state.m_BlurVector, inCameraAxes(moved, camera) * state.m_fPrecent);
    const host::Vec3 turned = forward - state.m_LastViewDir;
    state.m_LastViewDir = forward;
    state.m_RoteBlurVector =
        IncreaseMotionVector(state.m_RoteBlurVector, inCameraAxes(turned, camera) * state.m_fPrecent);

    state.m_BlurVector = RediuceMotionVector(state.m_BlurVector, dt);
    state.m_RoteBlurVector = RediuceMotionVector(state.m_RoteBlurVector, dt);
    return state;
}

host::Vec3 MotionBlur::IncreaseMotionVector(const host::Vec3& target, const host::Vec3& increase) const {
    if (m_fSensitivity >= 1) return target + increase;
    // Squared, so a sensitivity of 0.9 lets in 0.81 of the new motion.
    return target + increase * (m_fSensitivity * m_fSensitivity);
}

host::Vec3 MotionBlur::RediuceMotionVector(const host::Vec3& vector, float fDeltaTime) const {
    const float length = glm::length(vector);
    // Not above 0 also catches NaN, which would otherwise stay in the camera's state for good; a trail that a
    // lingering of more than 1 let overflow starts again from nothing, before inf / inf reaches the shader.
    if (!(length > 0) || std::isinf(length)) return {};
    // At a duration of 0.5 and a step of 0.016 s this is 1 - 40 * 0.5 * 0.016 = 0.68. From 0.05 s
    // on it is not above 0, and the vector is cleared instead of being turned round.
    const float keep = 1 - 40 * (1 - m_fDuration) * fDeltaTime;
    if (!(keep > 0)) return {};
    host::Vec3 result = vector * keep;
    // Tests the length before the decay; with the numbers above, a long trail keeps 0.34 instead
    // of 0.68.
    if (length > 0.1f) result *= m_fDuration;
    return result;
}

float MotionBlur::ZDirMultiple(const MotionState& state) const {
    if (m_fZDirMultiple == 1) return m_fMaxTrailing;
    const host::Vec3& blur = state.m_BlurVector;
    const float sum = std::abs(blur.x) + std::abs(blur.y) + std::abs(blur.z);
    // Without movement there is no share along the view to compute, and the division below would
    // be by zero.
    if (!(sum > 0)) return m_fMaxTrailing;
    // A multiple of 2, a maximum of 30, blur (1, 0, 3) and no turn in z give 30 + 2 * (3 / 4) * 10
    // = 45.
    return m_fMaxTrailing + m_fZDirMultiple * ((std::abs(blur.z) + std::abs(state.m_RoteBlurVector.z)) / sum) * 10;
}

void MotionBlur::writeValues(gfx::Material& material) {
    const Uniforms& ids = uniforms();
    // VeryLow is all three keywords off. Each is written both ways, so a change of quality clears
    // the former one.
    material.setKeyword(ids.low, m_nBlurQuality == BlurQuality::Low);
    material.setKeyword(ids.middle, m_nBlurQuality == BlurQuality::Middle);
    material.setKeyword(ids.high, m_nBlurQuality == BlurQuality::High);
    material.setKeyword(ids.edgeCorrection, m_bOnEdgeCorrection);
}

void MotionBlur::render(const host::Ref<gfx::RenderTarget>& source, const host::Ref<gfx::RenderTarget>& output,
                        KorvaneAdditionalCameraData& pCameraData, gfx::CommandBuffer& pCommandBuffer) {
    DoCameraMove(pCameraData);
    pCommandBuffer.blit(source, output, m_EffectsMaterial, 0);
}

}  // namespace ovix::render
