#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "host/app/routine.h"
#include "host/gfx/compute_shader.h"
#include "host/gfx/texture.h"

namespace ovix::render {

/// Measures the mean brightness of a camera's image on the GPU and smooths it over time, for bloom's threshold. The
/// effects manager keeps one per camera and runs its measurements as routines of its own; several may be in flight,
/// and each applies its result when its read-back arrives. Main thread.
class SceneAverageBrightness : public std::enable_shared_from_this<SceneAverageBrightness> {
public:
    struct BrightnessData {
        float m_fBrightness = 0;  ///< Smoothed mean brightness.
        int m_nWidth = 1;         ///< Measuring areas across, in the last measurement.
        int m_nHeight = 1;        ///< Measuring areas down.
    };

    /// How an image of that size is split into measuring areas.
    struct AreaLayout {
        int columns = 1;
        int rows = 1;
        int side = 16;  ///< Of a square area, in pixels: a multiple of 16.
    };
    static AreaLayout layoutFor(int width, int height);
    /// The mean of the areas' means, from the kernel's per-area sums.
    static float brightnessOf(std::span<const std::uint32_t> sums, int width, int height, const AreaLayout& layout);

    host::Ref<host::gfx::ComputeShader> m_pSceneAverageBrightnessShader;  ///< Loaded on the first measurement.
    std::unique_ptr<BrightnessData> m_pBrightnessData = std::make_unique<BrightnessData>();

    /// A measurement of `source`, whose first step dispatches the kernel; `source` is not touched after it. The routine
    /// keeps this measurer alive. Lives in a shared_ptr.
    host::Routine ComputeAverageBrightness(host::Ref<host::gfx::Texture> source, float fBrightnessChangeSpeed);
    BrightnessData& GetBrightnessData() { return *m_pBrightnessData; }
    /// Has nothing to free: each measurement frees its own buffer.
    void Release() {}
};

}  // namespace ovix::render
