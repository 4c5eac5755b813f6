#pragma once

#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// The chain's last step: a screen distortion masked by what the scene drew into the camera's colour target 2. Main
/// thread.
class AirDisturbanceEffect final : public MaterialEffect<AirDisturbanceEffect> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<AirDisturbanceEffect>& type);

    AirDisturbanceEffect() : MaterialEffect(EffectType::AirDisturbance) {}

    float m_fValue = 0;  ///< Distortion strength.

    static constexpr const char* shaderName = "Hidden/KVP/AirDisturbanceEffect";
    static constexpr const char* sampleName = "Air Disturbance";
    static constexpr const char* targetName = "AirDisturbance";
    static std::uint32_t pipelineSwitch();
    static constexpr auto fields() { return std::tuple{&AirDisturbanceEffect::m_fValue}; }

    void writeValues(host::gfx::Material& material) const;
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);
};

}  // namespace ovix::render
