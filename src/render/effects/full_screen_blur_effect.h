#pragma once

#include <array>

#include "host/gfx/material.h"
#include "render/effects/target_lease.h"

namespace ovix::render {

/// Blurs an image a chosen number of times, at once rather than through a command buffer, and keeps the result until
/// the next call. Game code owns it. Main thread.
class FullScreenBlurEffect {
public:
    static constexpr int maximumPasses = 20;

    int m_nActiveTimes = 0;  ///< Blur passes; at most `maximumPasses`.
    host::Color m_Color = host::colors::white;
    host::Ref<host::gfx::Material> m_EffectsMaterial;
    TargetLease m_pOutputRenderTexture;
    std::array<host::Ref<host::gfx::RenderTarget>, maximumPasses> m_TempRenderTextureArray;

    bool IsActive() const { return m_nActiveTimes > 0; }
    void setActiveTimes(int value);
    void SetColor(const host::Color& inColor) { m_Color = inColor; }

    /// The blurred copy, held by the effect until its next call. With no pass it is a plain copy.
    const host::Ref<host::gfx::RenderTarget>& DoFullScreenBlurEffect(const host::Ref<host::gfx::Texture>& source);
    void InitMaterial();
};

}  // namespace ovix::render
