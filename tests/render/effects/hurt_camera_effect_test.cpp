/*
 * Checks the hurt overlay, whose strength grows with each hit and drains as frames pass. DoEffect
 * draws a quad for each pass of the shader with the current strength and then lowers it by the
 * frame time, so a frame must be recorded before each call.
 */
#include "render/effects/hurt_camera_effect.h"

#include "host/app/application.h"
#include "support/gfx_test.h"

namespace ovix::render {
namespace {

using support::GfxTest;

class HurtCameraEffectTest : public GfxTest {
protected:
    // The shader has two passes, which is why each drawn frame yields two quads.
    HurtCameraEffectTest() { support::makeShader("Hidden/KVP/HurtCameraEffect", {"", ""}); }

    support::Calls quads() const { return calls().ofKind(host::gfx::CallKind::Quad); }
};

TEST_F(HurtCameraEffectTest, HitsAddUpToTheCap) {
    HurtCameraEffect hurt;
    std::vector<float> strengths;
    for (int hit = 0; hit < 3; ++hit) {
        hurt.OnHurt(0.8f);
        strengths.push_back(hurt.m_fCurrentHurtEffectValue);
    }
    // The second hit would reach 1.6 and is held at 1.5.
    EXPECT_THAT(strengths, testing::ElementsAre(testing::FloatEq(0.8f), 1.5f, 1.5f));
}

TEST_F(HurtCameraEffectTest, DrawsEveryPassWithTheStrengthUntilItDecaysByFrameTime) {
    HurtCameraEffect hurt;
    hurt.m_HurtCameraEffectTex = host::gfx::PixelTexture::white();
    hurt.OnHurt(1.5f);
    int framesDrawn = 0;
    std::vector<float> alphas;
    for (int frame = 0; frame < 8; ++frame) {
        recordFrame(0.25);
        hurt.DoEffect(100);  // The argument is not the decay's time.
        const support::Calls drawn = quads();
        if (!drawn.empty()) ++framesDrawn;
        for (const host::gfx::RecordedCall& call : drawn) alphas.push_back(call.getFloat("m_fActorHurtAlphaValue"));
    }
    // The strength falls by 0.25 a frame and is drawn before it falls: 1.5, 1.25 and so on to 0.25
    // makes six frames. The last two of the eight draw nothing and leave it at 0, not below.
    EXPECT_EQ(framesDrawn, 6);
    ASSERT_EQ(alphas.size(), 12u) << "each frame draws both passes";
    EXPECT_EQ(alphas[0], 1.5f);
    EXPECT_EQ(alphas[1], 1.5f);
    EXPECT_EQ(alphas[2], 1.25f);
    EXPECT_EQ(alphas[11], 0.25f);
    EXPECT_EQ(hurt.m_fCurrentHurtEffectValue, 0);
    EXPECT_EQ(hurt.m_EffectsMaterial->getTexture("_ActorHurtTex"), host::gfx::PixelTexture::white());
}

TEST_F(HurtCameraEffectTest, DrawsNothingOutsidePlayOrWithoutStrength) {
    HurtCameraEffect hurt;
    hurt.DoEffect(0);
    EXPECT_TRUE(quads().empty());
    hurt.OnHurt(1);
    host::application().isPlaying = false;
    hurt.DoEffect(0);
    EXPECT_TRUE(quads().empty());
    // Outside play the strength does not decay either.
    EXPECT_EQ(hurt.m_fCurrentHurtEffectValue, 1);
}

}  // namespace
}  // namespace ovix::render
