#include "render/effects/bloom_effect.h"

#include "render/pipeline/pipeline_fixture.h"

namespace ovix::render {
namespace {

using support::IsColor;
using support::Picture;
namespace gfx = host::gfx;

constexpr int side = 64;

class GlesBloom : public GlesPipelineTest {
protected:
    /// The glow of a black image with white where `lit` says. The image is in half floats, so the levels keep the
    /// glow's small values and what is checked is the effect rather than how a renderer rounds them to 8 bits.
    Picture bloomOf(const std::function<bool(int x, int y)>& lit, int radius, float intensity) {
        const auto pixels = host::makeAsset<gfx::PixelTexture>(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                pixels->setTexel(x, y, lit(x, y) ? host::colors::white : host::colors::black);
        pixels->apply();
        const auto source = gfx::targetPool().take(side, side, 0, gfx::TargetFormat::HalfColor);
        gfx::CommandBuffer buffer;
        buffer.blit(pixels, source);
        context.executeAndClear(buffer);

        BloomEffect bloom;
        bloom.m_bIsActive = true;
        bloom.m_fIntensity = intensity;
        bloom.m_nRadius = radius;
        bloom.m_fAverageBrightness = 0.2f;
        const Picture picture(bloom.DoEffect(source, *camera(), buffer, context));
        gfx::targetPool().release(source);
        bloom.Release();
        return picture;
    }
};

TEST_F(GlesBloom, ABrightSpotGlowsOntoItsDarkSurroundings) {
    const Picture picture = bloomOf([](int x, int y) { return std::abs(x - 32) < 3 && std::abs(y - 32) < 3; }, 2, 8);
    EXPECT_THAT(picture.at(32, 32), IsColor(host::colors::white, 0.05f));
    for (const auto& [x, y] : {std::pair{38, 32}, {26, 32}, {32, 38}, {32, 26}})
        EXPECT_GT(picture.at(x, y).r, 0.07f) << "the glow reaches three pixels beyond the spot at " << x << ", " << y;
    EXPECT_THAT(picture.at(2, 2), IsColor(host::colors::black)) << "far corners stay dark";
}

TEST_F(GlesBloom, ASinglePixelGlowsAlikeOnEverySideWhereverItLies) {
    // Each level's grid falls on the image's pixels in a pattern that repeats within nine of them, so a pixel that
    // moves nine times meets every way that it can lie on them.
    for (const auto& [radius, intensity] : {std::pair{1, 60.0f}, {2, 40.0f}, {4, 50.0f}}) {
        std::vector<float> beside;
        for (int spot = 28; spot < 37; ++spot) {
            const Picture picture = bloomOf([&](int x, int y) { return x == spot && y == spot; }, radius, intensity);
            for (int away = 1; away <= 3; ++away) {
                const float left = picture.at(spot - away, spot).r, right = picture.at(spot + away, spot).r;
                const float below = picture.at(spot, spot - away).r, above = picture.at(spot, spot + away).r;
                const float tolerance = 0.06f * std::max({left, right, below, above}) + 2 / 255.0f;
                const std::string where = fmt::format("{} levels, pixel at {}, {} away", radius, spot, away);
                EXPECT_NEAR(left, right, tolerance) << where;
                EXPECT_NEAR(below, above, tolerance) << where;
                EXPECT_NEAR(left, below, tolerance) << where;
            }
            beside.push_back(picture.at(spot + 1, spot).r);
        }
        EXPECT_GT(std::ranges::min(beside), 0.75f * std::ranges::max(beside))
            << radius << " levels: the glow neither fades nor vanishes as the pixel moves";
    }
}

}  // namespace
}  // namespace ovix::render
