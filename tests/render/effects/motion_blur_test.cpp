/*
 * Checks the camera motion blur, which turns the camera's movement between frames into a trail
 * vector that builds up and decays. Most tests move the camera, run the effect and read the
 * vectors sent with its single blit; the others call the decay, growth and view-axis functions
 * directly or look at the material's keywords. The effect keeps its motion state between runs, so
 * the order of recording a frame, moving and running matters.
 */
#include "render/effects/motion_blur.h"

#include <cmath>

#include "host/scene/transform.h"
#include "render/effects/effect_fixture.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

class MotionBlurTest : public EffectTest {
protected:
    // Replaces the fixture's camera, the one run() passes to the effect, with one at the origin.
    MotionBlurTest() { data = camera("Main Camera", {0, 0, 0}); }
};

TEST_F(MotionBlurTest, AStillCameraAddsNothingThenMovementBuildsUpTheTrail) {
    MotionBlur effect;
    effect.m_bIsActive = true;
    const auto from = source();
    std::vector<float> trail;
    for (int frame = 0; frame < 3; ++frame) {
        recordFrame(0.02);
        // The first frame stays still, giving the effect a resting position to measure the later
        // moves from.
        if (frame > 0) data->transform().setPosition({static_cast<float>(frame), 0, 0});
        run(effect, from);
        const gfx::RecordedCall blit = effectBlits("Hidden/KVP/MotionBlurEffect").only();
        trail.push_back(blit.getVector("m_BlurVector").x);
        EXPECT_THAT(blit.getVector("m_MotionData"), support::IsNear(host::Vec4(1.3f, 30, 12, 3)));
        EXPECT_EQ(blit.targetName, sized("Motion Blur", 1920, 1080));
    }
    // The last value fits 0.6 of the one before, 0.002916, plus 0.00972, twice the first gain.
    EXPECT_THAT(trail,
                testing::ElementsAre(0, testing::FloatNear(0.00486f, 1e-6f), testing::FloatNear(0.012636f, 1e-6f)));
}

TEST_F(MotionBlurTest, RunsWithinOneMotionStepRepeatTheSameVectors) {
    MotionBlur effect;
    effect.m_bIsActive = true;
    const auto from = source();
    recordFrame(0.02);
    data->transform().setPosition({1, 0, 0});
    run(effect, from);
    const host::Vec4 first = effectBlits("Hidden/KVP/MotionBlurEffect").only().getVector("m_BlurVector");
    // Five milliseconds do not complete a motion step, so even a large move has to wait and the
    // old vector is sent again.
    recordFrame(0.005);
    data->transform().setPosition({5, 0, 0});
    run(effect, from);
    EXPECT_EQ(effectBlits("Hidden/KVP/MotionBlurEffect").only().getVector("m_BlurVector"), first);
}

TEST_F(MotionBlurTest, ATrailThatGrowsWithoutBoundNeverSendsNaN) {
    // A lingering above 1 makes each motion step grow the trail, until it overflows.
    MotionBlur effect;
    effect.m_bIsActive = true;
    effect.m_fDuration = 2;
    // A multiple other than 1 brings the view-axis term into play, where an infinite trail divided
    // by another infinity would give NaN.
    effect.m_fZDirMultiple = 2;
    const auto from = source();
    for (int frame = 1; frame <= 200; ++frame) {
        recordFrame(0.02);
        data->transform().setPosition({0, 0, static_cast<float>(frame)});
        run(effect, from);
        const gfx::RecordedCall blit = effectBlits("Hidden/KVP/MotionBlurEffect").only();
        ASSERT_FALSE(std::isnan(blit.getVector("m_MotionData").y)) << "frame " << frame;
        ASSERT_FALSE(std::isnan(blit.getVector("m_BlurVector").z)) << "frame " << frame;
    }
}

TEST_F(MotionBlurTest, TrailDecayAndViewAxisMultiple) {
    MotionBlur effect;
    // The decay depends on the vector's length: 0.05 keeps 0.6 of itself over 0.02 seconds, while
    // 1 keeps only 0.3.
    EXPECT_THAT(effect.RediuceMotionVector({0.05f, 0, 0}, 0.02f), support::IsNear(host::Vec3(0.03f, 0, 0)))
        << "short: decays";
    EXPECT_THAT(effect.RediuceMotionVector({1, 0, 0}, 0.02f), support::IsNear(host::Vec3(0.3f, 0, 0)))
        << "long: also the duration factor";
    EXPECT_EQ(effect.RediuceMotionVector({1, 0, 0}, 1), host::Vec3()) << "past the decay";
    EXPECT_THAT(effect.IncreaseMotionVector({}, {1, 0, 0}), support::IsNear(host::Vec3(0.81f, 0, 0)));
    MotionBlur::MotionState state;
    state.m_BlurVector = {1, 0, 1};
    state.m_RoteBlurVector = {0, 0, 1};
    EXPECT_EQ(effect.ZDirMultiple(state), 30) << "a multiple of exactly 1 adds nothing";
    effect.m_fZDirMultiple = 2;
    // This comes to 30 + 2 * 1 * 10 = 50, where 30 is the value sent when the multiple is 1 or
    // nothing moves.
    EXPECT_FLOAT_EQ(effect.ZDirMultiple(state), 30 + 2 * (2.0f / 2) * 10);
    EXPECT_EQ(effect.ZDirMultiple(MotionBlur::MotionState()), 30) << "no motion";
}

TEST_F(MotionBlurTest, QualityAndEdgeKeywords) {
    MotionBlur effect;
    effect.m_nBlurQuality = MotionBlur::BlurQuality::Middle;
    effect.m_bOnEdgeCorrection = false;
    effect.SendDataToShader();
    const gfx::Material& material = *effect.material();
    EXPECT_TRUE(material.hasKeyword("MotionBlurQuality_Middle"));
    // Exactly one quality keyword may be on, so choosing Middle has to leave the other two off.
    EXPECT_FALSE(material.hasKeyword("MotionBlurQuality_Low") || material.hasKeyword("MotionBlurQuality_High"));
    EXPECT_FALSE(material.hasKeyword("OnMotionBlurEdgeCorrection"));
}

}  // namespace
}  // namespace ovix::render
