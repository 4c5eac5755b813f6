#include "render/effects/bloom_effect.h"

#include "render/pipeline/pipeline_fixture.h"

namespace ovix::render {
namespace {

using support::IsColor;
using support::Picture;
namespace gfx = host::gfx;

class GlesBloom : public GlesPipelineTest {};

TEST_F(GlesBloom, ABrightSpotGlowsOntoItsDarkSurroundings) {
    const auto pixels = host::makeAsset<gfx::PixelTexture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels->setTexel(x, y,
                             std::abs(x - 32) < 3 && std::abs(y - 32) < 3 ? host::colors::white : host::colors::black);
    pixels->apply();
    const auto source = gfx::targetPool().take(64, 64);
    gfx::CommandBuffer buffer;
    buffer.blit(pixels, source);
    context.executeAndClear(buffer);

    BloomEffect bloom;
    bloom.m_bIsActive = true;
    bloom.m_fIntensity = 2;
    bloom.m_nRadius = 2;
    bloom.m_fAverageBrightness = 0.2f;
    const auto data = camera();
    const auto result = bloom.DoEffect(source, *data, buffer, context);
    const Picture picture(result);
    EXPECT_THAT(picture.at(32, 32), IsColor(host::colors::white, 0.05f));
    EXPECT_GT(picture.at(38, 32).r, 0.02f) << "the glow reaches beyond the spot";
    EXPECT_THAT(picture.at(2, 2), IsColor(host::colors::black)) << "far corners stay dark";
    gfx::targetPool().release(source);
    bloom.Release();
}

}  // namespace
}  // namespace ovix::render
