/*
 * Renders the fast anti-aliasing pass on a real GLES context and reads the pixels back. The
 * fixture installs an effects manager and takes a camera. The test draws a hard black and white
 * edge, runs the effect on it, and compares pixels at the edge with pixels far from it.
 */
#include "render/effects/anti_aliasing.h"

#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/pipeline_fixture.h"

namespace ovix::render {
namespace {

using host::Color;
using support::IsColor;
using support::Picture;
namespace gfx = host::gfx;

class GlesAntiAliasing : public GlesPipelineTest {
protected:
    GlesAntiAliasing() {
        manager = host::SceneObject::create("effects")->addComponent<LightingAndFXEffectsManager>();
        // The effect passes its source through when no manager is current, so this has to come
        // before DoEffect.
        KorvanePipelineAsset::setCurrentLightingAndFXEffectsManager(manager);
        cameraData = camera();
    }

    /// 32 x 32, black with its left half white: one hard vertical edge.
    host::Ref<gfx::RenderTarget> edge() {
        const auto pixels = host::makeAsset<gfx::PixelTexture>(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) pixels->setTexel(x, y, x < 16 ? host::colors::white : host::colors::black);
        pixels->apply();
        auto target = gfx::targetPool().take(32, 32);
        gfx::CommandBuffer buffer;
        buffer.blit(pixels, target);
        // The blit runs at once, so the target already holds the edge when it is returned. The
        // caller has to give the target back to the pool.
        context.executeAndClear(buffer);
        return target;
    }

    host::Ref<LightingAndFXEffectsManager> manager;
    host::Ref<KorvaneAdditionalCameraData> cameraData;
};

TEST_F(GlesAntiAliasing, TheFastPassSoftensAHardEdgeAndLeavesFlatAreasAlone) {
    AntiAliasing& aa = manager->AntiAliasing_Running();
    aa.m_nFXAAQuality = AntiAliasing::FXAAQuality::High;
    const auto source = edge();
    gfx::CommandBuffer buffer;
    const auto result = aa.DoEffect(source, *cameraData, buffer, context);
    // Getting the source back would mean that the pass did not run, and the pixel checks would
    // then say nothing.
    ASSERT_NE(result, source);
    const Picture picture(result);
    EXPECT_THAT(picture.at(4, 16), IsColor(host::colors::white));
    EXPECT_THAT(picture.at(28, 16), IsColor(host::colors::black));
    // Columns 15 and 16 lie on either side of the edge. A grey value in one of them is enough,
    // since renderers may differ in which side they soften.
    const float left = picture.at(15, 16).r, right = picture.at(16, 16).r;
    EXPECT_TRUE((left > 0.05f && left < 0.95f) || (right > 0.05f && right < 0.95f)) << left << " " << right;
    gfx::targetPool().release(source);
    // The output belongs to the effect, which returns it here, while the source was the test's own
    // to release.
    aa.Release();
}

}  // namespace
}  // namespace ovix::render
