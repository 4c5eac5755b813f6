/*
 * Runs the skin effect twice on one source and reads back the blits of the second run. Pass 0
 * draws the source into a temporary target, and pass 1 draws that temporary into the output with
 * the mask and level bound. The pool count at the end shows what the effect still holds.
 */
#include "render/effects/realistic_skin_effect.h"

#include "host/app/application.h"
#include "support/gfx_test.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

using RealisticSkinEffectTest = support::GfxTest;

TEST_F(RealisticSkinEffectTest, TwoPassesThroughAScreenSizedTemporaryUnderTheMask) {
    const host::Ref<gfx::RenderTarget> source = host::makeAsset<gfx::RenderTarget>(200, 100);
    const host::Ref<gfx::Texture> mask = gfx::PixelTexture::white();
    RealisticSkinEffect skin;
    skin.m_fLevel = 8;
    host::Ref<gfx::RenderTarget> output;
    // Two runs record four blits, so entries 2 and 3 belong to the second run. The final count of
    // one loan also proves that the first run's output went back.
    for (int run = 0; run < 2; ++run) output = skin.DoRealisticSkinEffect(source, *support::makeCamera(), mask);

    const support::Calls passes = blits().withShader("Hidden/KVP/RealisticSkinEffect");
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(passes[2].pass, 0);
    EXPECT_EQ(passes[2].source, source);
    EXPECT_EQ(passes[3].pass, 1);
    EXPECT_EQ(passes[3].source, passes[2].target);
    EXPECT_EQ(passes[3].target, output);
    EXPECT_EQ(passes[3].getTexture("m_MaskTex"), mask);
    EXPECT_EQ(passes[3].getFloat("m_fLevel"), 8);
    EXPECT_FLOAT_EQ(passes[3].getFloat("m_fMaxdd"), 0.001f);
    // The source is 200 x 100, so these sizes can't have come from it.
    for (const host::Ref<gfx::RenderTarget>& target : {passes[2].target, output}) {
        EXPECT_EQ(target->width(), host::screen().width);
        EXPECT_EQ(target->height(), host::screen().height);
    }
    EXPECT_EQ(gfx::targetPool().outstanding(), 1) << "only the output stays on loan";
    EXPECT_FALSE(skin.m_TempRenderTexture1);
}

}  // namespace
}  // namespace ovix::render
