/*
 * Checks the depth-of-field effect in three parts: the nine kernel weights computed from a spread,
 * the chain of blits one run records, and the blending of two settings. The kernel test reads the
 * weight array straight after CreateGosiValue, while the chain test runs the effect through the
 * fixture and follows each target into the next blit's source. The pool count closing each case
 * ties a run to Release, which has to hand back what the run borrowed.
 */
#include "render/effects/depth_field_effect.h"

#include <limits>

#include "render/effects/effect_fixture.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using testing::ElementsAre;
using testing::FloatNear;

using DepthFieldTest = EffectTest;

TEST_F(DepthFieldTest, KernelWeightsSumToOneAndMoveToTheCentreAsTheSpreadGrows) {
    DepthFieldEffect effect;
    effect.CreateGosiValue(1);
    // Before the division the weights are 1 at the corners, 1.414 at the edges and 2 in the
    // centre, so the divisor is 4 * 1 + 4 * 1.414 + 2 = 11.656.
    const float b = 11.656f;
    EXPECT_THAT(effect.m_GosiMatrix3x3_Array,
                ElementsAre(FloatNear(1 / b, 1e-6f), FloatNear(1.414f / b, 1e-6f), FloatNear(1 / b, 1e-6f),
                            FloatNear(1.414f / b, 1e-6f), FloatNear(2 / b, 1e-6f), FloatNear(1.414f / b, 1e-6f),
                            FloatNear(1 / b, 1e-6f), FloatNear(1.414f / b, 1e-6f), FloatNear(1 / b, 1e-6f)));
    // A spread of 0 leaves weight at the corners alone, and 4 * 0.25 still sums to 1.
    effect.CreateGosiValue(0);
    EXPECT_THAT(effect.m_GosiMatrix3x3_Array, ElementsAre(0.25f, 0, 0.25f, 0, 0, 0, 0.25f, 0, 0.25f));
    // Spreads whose weights overflow a float: everything in the centre, and no NaN for the shader.
    for (const float spread : {1e20f, -1e20f, std::numeric_limits<float>::infinity()}) {
        effect.CreateGosiValue(spread);
        EXPECT_THAT(effect.m_GosiMatrix3x3_Array, ElementsAre(0, 0, 0, 0, 1, 0, 0, 0, 0)) << spread;
    }
}

TEST_F(DepthFieldTest, BlursChainAtTheSamplingSizeAndTheCombineReadsTheLast) {
    struct Case {
        int radius;
        float accuracy;
        int blurs;
        int width, height;
    };
    // The blur size is the source times the accuracy, 1280 * 0.5 = 640, with a floor of one pixel.
    // A radius of 0 or less still blurs once, so the combine has a texture to read.
    for (const Case& c :
         {Case{3, 0.5f, 3, 640, 360}, Case{1, 1, 1, 1280, 720}, Case{0, 0, 1, 1, 1}, Case{-5, -1, 1, 1, 1}}) {
        DepthFieldEffect effect;
        effect.m_bIsActive = true;
        effect.m_nRadius = c.radius;
        effect.m_fSamplingAccuracy = c.accuracy;
        const auto output = run(effect, source(1280, 720));
        const support::Calls all = effectBlits("Hidden/KVP/DepthFieldEffects");
        const support::Calls blurs = all.withPass(1);
        ASSERT_EQ(blurs.size(), c.blurs) << "radius " << c.radius;
        for (std::size_t i = 0; i < blurs.size(); ++i) {
            EXPECT_EQ(blurs[i].targetName, sized("DepthField", c.width, c.height));
            if (i > 0) {
                EXPECT_EQ(blurs[i].source, blurs[i - 1].target);
            }
        }
        const gfx::RecordedCall combine = all.withPass(2).only();
        EXPECT_EQ(combine.source, sources.back());
        EXPECT_EQ(combine.getTexture("_DepthFieldBlur"), blurs.back().target);
        EXPECT_EQ(combine.target, output);
        EXPECT_EQ(output->width(), 1280);
        EXPECT_EQ(output->format(), gfx::toPixelFormat(gfx::TargetFormat::Default)) << "not the source's format";
        // The output is on loan from the pool as well, so its checks have to come before this
        // call.
        effect.Release();
        EXPECT_EQ(gfx::targetPool().outstanding(), 0) << "radius " << c.radius;
    }
}

TEST_F(DepthFieldTest, BlendsTruncateTheRadiusAndTheZeroTwinHasNoBlur) {
    DepthFieldEffect from, to, blended;
    from.m_nRadius = 1;
    to.m_nRadius = 4;
    from.m_bIsActive = true;
    blended.LerpAndSetData(from, to, 0.5f);
    // The midpoint is 1 + 3 * 0.5 = 2.5, which is cut to 2 rather than rounded up.
    EXPECT_EQ(blended.m_nRadius, 2);
    EXPECT_TRUE(blended.m_bIsActive);
    // The blend itself sends the kernel to the material, since no run has taken place here.
    EXPECT_EQ(blended.material()->getFloats("m_GosiMatrix3x3_Array").size(), 9u);
    const auto& zero = static_cast<DepthFieldEffect&>(blended.ValueZero());
    EXPECT_EQ(zero.m_fBlurValue, 0);
    EXPECT_EQ(zero.m_fGosiValue, 1);
}

}  // namespace
}  // namespace ovix::render
