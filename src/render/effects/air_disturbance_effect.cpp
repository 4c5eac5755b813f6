/*
 * Draws the distortion as one full-screen blit from source to output. `writeValues` puts the
 * strength on the material, while `render` binds the mask, which belongs to the camera and so is
 * fetched again at each draw.
 */
#include "render/effects/air_disturbance_effect.h"

#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId value{"m_fValue"};
    host::gfx::PropertyId mask{"_MaskTex"};
};

// The ids are built at the first call and shared by every instance of the effect.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

std::uint32_t AirDisturbanceEffect::pipelineSwitch() { return KorvanePipeline::m_OnAirDisturbance; }

void AirDisturbanceEffect::writeValues(host::gfx::Material& material) const {
    material.setFloat(uniforms().value, m_fValue);
}

void AirDisturbanceEffect::render(const host::Ref<host::gfx::RenderTarget>& source,
                                  const host::Ref<host::gfx::RenderTarget>& output,
                                  KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer) {
    // Without multiple render targets there is no mask, and the texture is cleared.
    m_EffectsMaterial->setTexture(uniforms().mask, pCameraData.MRT_RenderTexture[2]);
    // The mask has to be on the material before this blit is recorded.
    pCommandBuffer.blit(source, output, m_EffectsMaterial, 0);
}

}  // namespace ovix::render
