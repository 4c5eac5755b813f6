/*
 * Splits an image into square areas, has a compute kernel sum the brightness of each, and blends
 * the mean of the area means into a running value. The work is a routine: it dispatches, waits for
 * the asynchronous read-back, then updates the measurer's data. layoutFor and brightnessOf must
 * agree on the layout, because it sizes the buffer, is passed to the kernel and gives the pixel
 * count that each sum is divided by.
 */
#include "render/effects/scene_average_brightness.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "host/gfx/compute_buffer.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId image{"_MainTex"};
    gfx::PropertyId areaSize{"m_ScreenAreaSize"};
    gfx::PropertyId result{"Result"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr int groupSide = 16;
constexpr int maximumAreaRows = 1024;
constexpr float brightnessScale = 2000;  ///< The kernel adds brightness times this, as an integer.

/// Frees the buffer however the routine ends: read, failed or dropped.
struct BufferRelease {
    host::Ref<gfx::ComputeBuffer> buffer;
    ~BufferRelease() {
        if (buffer) buffer->release();
    }
};

// The parameters are taken by value so that they live in the routine's own frame; references could
// dangle once it has been suspended.
host::Routine measure(std::shared_ptr<SceneAverageBrightness> self, host::Ref<gfx::Texture> source, float speed) {
    const Uniforms& ids = uniforms();
    if (!self->m_pSceneAverageBrightnessShader) {
        self->m_pSceneAverageBrightnessShader = gfx::ComputeShader::find("PostFx/SceneAverageBrightness");
        if (!self->m_pSceneAverageBrightnessShader)
            throw base::NullReferenceError("The compute shader \"PostFx/SceneAverageBrightness\" is missing");
    }
    const host::Ref<gfx::ComputeShader> shader = self->m_pSceneAverageBrightnessShader;
    const int kernel = shader->findKernel("CSMain");
    const int width = source->width();
    const int height = source->height();
    const SceneAverageBrightness::AreaLayout layout = SceneAverageBrightness::layoutFor(width, height);
    shader->setVector(ids.areaSize, host::Vec4(static_cast<float>(width), static_cast<float>(height),
                                               static_cast<float>(layout.side), static_cast<float>(layout.columns)));
    BufferRelease sums{host::makeAsset<gfx::ComputeBuffer>(layout.columns * layout.rows, 4)};
    // The kernel adds to the entries, so they have to start at zero; a vector of this length is
    // zero-filled.
    sums.buffer->upload(std::vector<std::uint32_t>(static_cast<std::size_t>(layout.columns) * layout.rows));
    gfx::PropertyBlock& bindings = shader->bindings(kernel);
    bindings.setTexture(ids.image, source);
    bindings.setBuffer(ids.result, sums.buffer);
    // Rounds up so that a partial group at the edge is dispatched too: 1920 by 1080 gives 120 by
    // 68 groups.
    shader->dispatch(kernel, (width - 1) / groupSide + 1, (height - 1) / groupSide + 1, 1);
    // The source goes back to the pool after this step, and the shader is shared by every camera's measurer.
    bindings.setTexture(ids.image, nullptr);
    bindings.setBuffer(ids.result, nullptr);
    source = nullptr;
    const std::shared_ptr<gfx::ReadBack> readBack = sums.buffer->readAsync();
    while (!readBack->isDone()) co_yield readBack;
    // A failed read-back leaves the last smoothed brightness and area counts as they were.
    if (readBack->failed) co_return;

    const std::vector<std::uint32_t> values = readBack->as<std::uint32_t>();
    SceneAverageBrightness::BrightnessData& data = self->GetBrightnessData();
    // The data is read after the wait, so overlapping measurements each build on the latest value.
    // At speed 0.1, a held 1 and a measured 2 give 0.9 + 0.2 = 1.1.
    data.m_fBrightness =
        (1 - speed) * data.m_fBrightness + speed * SceneAverageBrightness::brightnessOf(values, width, height, layout);
    data.m_nWidth = layout.columns;
    data.m_nHeight = layout.rows;
    co_yield host::nextFrame;
}

}  // namespace

SceneAverageBrightness::AreaLayout SceneAverageBrightness::layoutFor(int width, int height) {
    // A size of zero is raised to 1, which keeps every count and the side positive.
    width = std::max(width, 1);
    height = std::max(height, 1);
    AreaLayout layout;
    layout.rows = (height - 1) / maximumAreaRows + 1;
    // Rounding the side up to a multiple of 16 keeps a 16-pixel group within one area. For 1920 by
    // 1080 there are 2 rows, 540 rounds up to a side of 544, and 4 columns result.
    layout.side = groupSide * ((height / layout.rows - 1) / groupSide + 1);
    layout.columns = (width - 1) / layout.side + 1;
    return layout;
}

float SceneAverageBrightness::brightnessOf(std::span<const std::uint32_t> sums, int width, int height,
                                           const AreaLayout& layout) {
    float total = 0;
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            const std::size_t entry = static_cast<std::size_t>(row) * layout.columns + column;
            // An entry missing from the sums adds nothing but still counts in the final divisor.
            if (entry >= sums.size()) continue;
            // Edge areas are clipped to the image: with the 544 side at 1920 by 1080, the last one
            // holds only 288 by 536 pixels.
            const int pixels =
                std::min(layout.side, width - column * layout.side) * std::min(layout.side, height - row * layout.side);
            if (pixels <= 0) continue;
            total += static_cast<float>(sums[entry]) / static_cast<float>(pixels) / brightnessScale;
        }
    }
    // Each area weighs the same here, so a clipped edge area counts as much as a full one.
    return total / static_cast<float>(layout.columns * layout.rows);
}

host::Routine SceneAverageBrightness::ComputeAverageBrightness(host::Ref<host::gfx::Texture> source,
                                                               float fBrightnessChangeSpeed) {
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the measurer.
    return measure(shared_from_this(), std::move(source), fBrightnessChangeSpeed);
}

}  // namespace ovix::render
