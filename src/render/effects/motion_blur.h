#pragma once

#include "host/math/vector.h"
#include "render/effects/velmir_effects.h"
#include "render/pipeline/korvane_additional_camera_data.h"

namespace ovix::render {

/// Smears the image along the camera's own recent movement and turning, which it accumulates per camera at most once
/// per 0.016 s of frame time. In the post chain it follows ambient occlusion. Main thread.
class MotionBlur final : public MaterialEffect<MotionBlur> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<MotionBlur>& type);

    enum class BlurQuality : int { VeryLow = 0, Low = 1, Middle = 2, High = 3 };
    using MotionState = KorvaneAdditionalCameraData::CameraDataForMotionBlur;

    MotionBlur() : MaterialEffect(EffectType::MotionBlur) {}

    float m_fValue = 1.3f;  ///< Strength.
    float m_fAttenuation = 0.4f;
    float m_fDuration = 0.5f;  ///< How fast motion builds up and how long it lingers.
    float m_fMaxTrailing = 30;
    float m_fSensitivity = 0.9f;  ///< Response to new motion.
    float m_fZDirMultiple = 1;    ///< Extra trail for motion along the view; exactly 1 adds none.
    BlurQuality m_nBlurQuality = BlurQuality::VeryLow;
    bool m_bOnEdgeCorrection = true;
    float m_fEdgeCorrectionValue = 3;

    /// Advances the camera's motion state when enough time has gathered, and publishes it.
    void DoCameraMove(KorvaneAdditionalCameraData& pCameraData);
    MotionState& DoCameraMoveInter(KorvaneAdditionalCameraData& pCameraData);
    host::Vec3 IncreaseMotionVector(const host::Vec3& target, const host::Vec3& increase) const;
    host::Vec3 RediuceMotionVector(const host::Vec3& vector, float fDeltaTime) const;
    float ZDirMultiple(const MotionState& state) const;

    static constexpr const char* shaderName = "Hidden/KVP/MotionBlurEffect";
    static constexpr const char* sampleName = "Motion Blur";
    static constexpr const char* targetName = "Motion Blur";
    static std::uint32_t pipelineSwitch();
    static void setZeroStrength(MotionBlur& zero) { zero.m_fValue = 0; }
    static constexpr auto fields() {
        return std::tuple{
            &MotionBlur::m_fValue,       &MotionBlur::m_fAttenuation,      &MotionBlur::m_fDuration,
            &MotionBlur::m_fMaxTrailing, &MotionBlur::m_fSensitivity,      &MotionBlur::m_fZDirMultiple,
            &MotionBlur::m_nBlurQuality, &MotionBlur::m_bOnEdgeCorrection, &MotionBlur::m_fEdgeCorrectionValue};
    }
    void writeValues(host::gfx::Material& material);
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);
};

}  // namespace ovix::render
