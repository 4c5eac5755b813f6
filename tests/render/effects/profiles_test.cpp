/*
 * Tests how effect profiles change into one another and what they publish as shader globals on the
 * way. BeginSwitch starts a change, DoSwitch moves it on by a time step, and LerpAndSetData does
 * the mixing, using an effect's zero twin where an end is inactive. A blended switch works through
 * a shared scratch pair, LerpStart and LerpTarget, which the caller passes to both switch calls.
 * The later tests go down to the number blending itself, where rounding, infinity and NaN matter.
 */
#include "render/effects/lighting_and_fx_effects_data.h"

#include <limits>

#include "render/effects/anti_aliasing.h"
#include "render/effects/basic_effects.h"
#include "render/effects/post_process_data.h"
#include "support/gfx_test.h"

namespace ovix::render {
namespace {

using LerpType = LightingAndFXEffectsData::LerpAndSetDataType;
using SwitchType = LightingAndFXEffectsData::DoSwitchType;

// Reads back what a profile published, which lets the tests see the effect on shaders and not just
// the fields.
float global(const char* name) { return host::gfx::globals().getFloat(name); }

class Profiles : public support::GfxTest {
protected:
    /// A basic-effects profile with fog on, from depth 2.
    static std::unique_ptr<BasicEffectsData> foggy() {
        auto profile = std::make_unique<BasicEffectsData>();
        profile->m_pAerialPerspective.m_bIsActive = true;
        profile->m_pAerialPerspective.m_fBeginDepth = 2;
        return profile;
    }

    /// Runs a blend to its end in steps, answering the fog's begin depth and on/off value after each.
    static std::vector<std::pair<float, float>> fogDuringSwitch(BasicEffectsData& running, BasicEffectsData& target,
                                                                float step) {
        // DoSwitch must be given the same scratch pair as BeginSwitch. It returns true for each
        // step it applies, including the one that lands on the target, and false once the switch
        // is over.
        running.BeginSwitch(&target, BasicEffects::LerpStart(), BasicEffects::LerpTarget(), SwitchType::Normal);
        std::vector<std::pair<float, float>> fog;
        while (running.DoSwitch(step, BasicEffects::LerpStart(), BasicEffects::LerpTarget()))
            fog.emplace_back(global("m_fAerialPerspectiveBeginDepth_CartoonShader"),
                             global("KVP_Branch_OnAerialPerspective"));
        return fog;
    }
};

// With the fog off, the begin depth is published as 1000000 and not as 0, and the shadow effect is
// on from the start.
TEST_F(Profiles, ANewBasicProfilePublishesNoFogAndBlackShadows) {
    BasicEffectsData profile;
    profile.SetDataToShader();
    EXPECT_EQ(global("KVP_Branch_OnAerialPerspective"), 0);
    EXPECT_EQ(global("m_fAerialPerspectiveBeginDepth_CartoonShader"), 1000000);
    EXPECT_EQ(host::gfx::globals().getColor("m_ShadowColor_CartoonShader"), host::Color(0, 0, 0, 1));
    EXPECT_EQ(host::gfx::globals().getColor("KVP_LightAndDarkLineColor"), host::Color(0, 0, 0, 0));
    EXPECT_TRUE(profile.m_pShadowColorEffect.m_bIsActive);
}

TEST_F(Profiles, ABlendedSwitchStepsToTheTargetAndTurnsTheFogOnWithoutPublishingAtItsStart) {
    BasicEffectsData running;
    running.SetDataToShader();
    const auto target = foggy();
    target->m_fSwitchTime = 0.5f;
    // A length of 0.5 s in steps of 0.25 s gives two entries: (1000000 + 2) / 2 = 500001, then the
    // target's own 2.
    const auto fog = fogDuringSwitch(running, *target, 0.25f);
    // Half-way the depth is the mean; the fog that the target switches on is on from the first step.
    EXPECT_EQ(fog, (std::vector<std::pair<float, float>>{{500001, 1}, {2, 1}}));
    EXPECT_TRUE(running.m_pAerialPerspective.m_bIsActive);

    // Switching off first publishes the zero values. If starting the next blend published anything
    // while filling the scratch pair, the fog switch would no longer read 0 below.
    running.BeginSwitch(nullptr, BasicEffects::LerpStart(), BasicEffects::LerpTarget(), SwitchType::Off);
    running.BeginSwitch(target.get(), BasicEffects::LerpStart(), BasicEffects::LerpTarget(), SwitchType::Normal);
    EXPECT_EQ(global("KVP_Branch_OnAerialPerspective"), 0) << "filling the scratch pair publishes nothing";
    EXPECT_EQ(global("m_fAerialPerspectiveBeginDepth_CartoonShader"), 1000000);
}

// Elapsed time divided by a length of zero or NaN gives no usable progress. Such lengths, and
// negative ones, must finish inside BeginSwitch, with the target's values published and no
// DoSwitch call needed.
TEST_F(Profiles, ASwitchOfNoLengthLandsAtOnce) {
    for (const float length : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        BasicEffectsData running;
        const auto target = foggy();
        target->m_fSwitchTime = length;
        running.BeginSwitch(target.get(), BasicEffects::LerpStart(), BasicEffects::LerpTarget(), SwitchType::Normal);
        EXPECT_FALSE(running.IsSwitching()) << length;
        EXPECT_EQ(global("m_fAerialPerspectiveBeginDepth_CartoonShader"), 2) << length;
        EXPECT_EQ(global("KVP_Branch_OnAerialPerspective"), 1) << length;
    }
}

TEST_F(Profiles, SwitchingOffDropsEveryEffectToItsZeroAtOnce) {
    const auto running = foggy();
    running->m_pShadowColorEffect.m_RealTimeShadowColor = host::Color(1, 0, 0, 1);
    // Switching off needs no target, so null is passed, and the change is complete when the call
    // returns.
    running->BeginSwitch(nullptr, BasicEffects::LerpStart(), BasicEffects::LerpTarget(), SwitchType::Off);
    EXPECT_FALSE(running->m_pAerialPerspective.m_bIsActive);
    EXPECT_EQ(global("KVP_Branch_OnAerialPerspective"), 0);
    EXPECT_EQ(global("m_fAerialPerspectiveBeginDepth_CartoonShader"), 1000000);
    EXPECT_EQ(running->m_pShadowColorEffect.m_RealTimeShadowColor, host::Color(0, 0, 0, 1));
    EXPECT_TRUE(running->m_pShadowColorEffect.m_bIsActive) << "the shadow colours are always on";
}

TEST_F(Profiles, BlendModesPairOnlyTheEffectsTheyName) {
    // From strength 1 to strength 3, with each end active or not; the receiver starts at strength 7.
    struct Case {
        LerpType type;
        bool fromActive, toActive;
        float expected;  ///< 7 when the pair sits the blend out.
    };
    // An inactive target counts as 0 and the start keeps its value, so both ends inactive under
    // All give (1 + 0) / 2 = 0.5. If just the start is inactive, it counts as 0 instead: (0 + 3) /
    // 2 = 1.5. Two active ends give 2. The last case passes a number outside the modes tested
    // above, which pairs nothing.
    const Case cases[] = {
        {LerpType::All, false, false, 0.5f},       {LerpType::All, true, true, 2},
        {LerpType::FromTrue, false, true, 7},      {LerpType::FromTrue, true, false, 0.5f},
        {LerpType::ToTrue, true, false, 7},        {LerpType::ToTrue, false, true, 1.5f},
        {LerpType::FromOrToTrue, false, false, 7}, {LerpType::FromOrToTrue, false, true, 1.5f},
        {LerpType::FromOrAndTrue, true, false, 7}, {LerpType::FromOrAndTrue, true, true, 2},
        {static_cast<LerpType>(9), true, true, 7},
    };
    for (const Case& c : cases) {
        PostProcessData from, to, running;
        from.m_pAirDisturbance.m_bIsActive = c.fromActive;
        from.m_pAirDisturbance.m_fValue = 1;
        to.m_pAirDisturbance.m_bIsActive = c.toActive;
        to.m_pAirDisturbance.m_fValue = 3;
        // The 7 is a marker: no blend of these ends gives it, so finding it afterwards means the
        // pair was skipped.
        running.m_pAirDisturbance.m_fValue = 7;
        running.LerpAndSetData(from, to, 0.5f, c.type);
        EXPECT_EQ(running.m_pAirDisturbance.m_fValue, c.expected)
            << static_cast<int>(c.type) << " " << c.fromActive << c.toActive;
    }
}

// At 0.5 the value is (0.1 + 0) / 2 = 0.05 and the effect must stay on, or the fade would not be
// visible. It goes off at t 1, when the value has reached 0.
TEST_F(Profiles, AHalfBlendOfAnActiveEffectIntoAnInactiveOneStaysActiveAndEndsInactive) {
    PostProcessData from, to, running;
    from.m_pAirDisturbance.m_bIsActive = true;
    from.m_pAirDisturbance.m_fValue = 0.1f;
    to.m_pAirDisturbance.m_fValue = 5;  // inactive, so its zero twin stands in
    running.LerpAndSetData(from, to, 0.5f, LerpType::All);
    EXPECT_TRUE(running.m_pAirDisturbance.m_bIsActive);
    EXPECT_FLOAT_EQ(running.m_pAirDisturbance.m_fValue, 0.05f);
    running.LerpAndSetData(from, to, 1, LerpType::All);
    EXPECT_FALSE(running.m_pAirDisturbance.m_bIsActive);
    EXPECT_EQ(running.m_pAirDisturbance.m_fValue, 0);
}

TEST_F(Profiles, ProfilesOfDifferentKindsRefuseToBlend) {
    BasicEffectsData basic;
    PostProcessData post;
    // One start of the wrong kind is enough to refuse the blend, even though the target matches.
    // CopyFrom reports the mismatch as a cast error.
    EXPECT_THROW(post.LerpAndSetData(basic, post, 0.5f, LerpType::All), base::Error);
    EXPECT_THROW(basic.CopyFrom(post), base::InvalidCastError);
}

TEST_F(Profiles, TheListIsBuiltOnceInListOrder) {
    PostProcessData post;
    const auto& list = post.allEffects();
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], &post.m_pAmbientOcclusionEffects);
    EXPECT_EQ(list[7], &post.m_pAirDisturbance);
    EXPECT_EQ(list[8], &post.m_pGodRayEffects);
    // Comparing addresses shows that the second call returns the same vector and not an equal
    // copy. Its entries point at the profile's own members, so they are valid only while the
    // profile exists.
    EXPECT_EQ(&post.allEffects(), &list);
    BasicEffectsData basic;
    EXPECT_EQ(basic.allEffects(),
              (std::vector<VelmirEffects*>{&basic.m_pShadowColorEffect, &basic.m_pAerialPerspective}));
}

TEST_F(Profiles, IntegersBlendWithoutLosingEqualEnds) {
    for (const float t : {0.0f, 0.04f, 0.3f, 0.77f, 1.0f}) {
        // In floating point a weighted sum of two equal ends can come out slightly below them, and
        // dropping the fraction would then turn 6 into 5.
        EXPECT_EQ(effects::blend(6, 6, t), 6) << t;
        EXPECT_EQ(effects::blend(20, 20, t), 20) << t;
    }
    // The fraction is dropped, not rounded: 2.5 becomes 2 and 7.5 becomes 7.
    EXPECT_EQ(effects::blend(1, 4, 0.5f), 2);
    EXPECT_EQ(effects::blend(6, 9, 0.5f), 7);
    // NaN compares false with both bounds, so an ordinary clamp would let it through; here it must
    // become 0.
    EXPECT_EQ(effects::clampLerp(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(Profiles, BlendsOfInfiniteOrHugeEndsStayExactAndSendNoNaN) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        float from, to, t, blended;
    };
    // Both usual formulas fail here: a weight of 0 times infinity is NaN, and so is infinity minus
    // infinity. The ends and equal infinite values therefore have to come back unchanged.
    for (const Case& c : {Case{0, inf, 0, 0}, Case{0, inf, 1, inf}, Case{inf, inf, 0.5f, inf},
                          Case{-inf, -inf, 0.3f, -inf}, Case{-inf, 5, 0, -inf}, Case{2, 1000000, 0.5f, 500001}})
        EXPECT_EQ(effects::blend(c.from, c.to, c.t), c.blended) << c.from << " to " << c.to << " at " << c.t;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so blending through float
    // would give 16777216. The largest int would round up to 2^31, which no longer fits an int.
    EXPECT_EQ(effects::blend(16777217, 16777217, 0.5f), 16777217);
    EXPECT_EQ(effects::blend(most, 0, 0.0f), most);
    EXPECT_EQ(effects::blend(0, most - 1, 1.0f), most - 1);
    // Components blend independently: red stays infinite while green reaches 0.5.
    EXPECT_EQ(effects::blend(host::Color(inf, 0, 0, 1), host::Color(inf, 1, 0, 1), 0.5f), host::Color(inf, 0.5f, 0, 1));

    AerialPerspective fog, farFog, running;
    fog.m_fDistance = farFog.m_fDistance = inf;
    // The same rule through a whole effect, whose blend publishes its result: the shader must
    // receive infinity and not NaN.
    running.LerpAndSetData(fog, farFog, 0.5f);
    EXPECT_EQ(global("m_fAerialPerspectiveDistance_CartoonShader"), inf);
}

TEST_F(Profiles, AntiAliasingBlendsTakeItsNameTemporalLevelAndJitterFromTheStart) {
    AntiAliasing from, to, running;
    from.m_strName = "from";
    from.m_nTAAQuality = AntiAliasing::TAAQuality::High;
    from.m_nJitterCount = AntiAliasing::TAAOneFrameJitterCount::_x4;
    to.m_strName = "to";
    to.m_nFXAAQuality = AntiAliasing::FXAAQuality::Medium;
    to.m_fStrength_TAA = 1;
    running.m_bIsActive = true;
    // At 0.5 the fast level is already the target's Medium, while the temporal level and the
    // jitter count are still the start's. The strength is the mean of the default 0.5 and 1, which
    // is 0.75.
    running.LerpAndSetData(from, to, 0.5f);
    EXPECT_EQ(running.m_strName, "from");
    EXPECT_EQ(running.m_nTAAQuality, AntiAliasing::TAAQuality::High);
    EXPECT_EQ(running.m_nJitterCount, AntiAliasing::TAAOneFrameJitterCount::_x4);
    EXPECT_EQ(running.m_nFXAAQuality, AntiAliasing::FXAAQuality::Medium);
    EXPECT_FLOAT_EQ(running.m_fStrength_TAA, 0.75f);
    EXPECT_TRUE(running.m_bIsActive) << "its own flag is never blended";
    EXPECT_EQ(static_cast<AntiAliasing&>(running.ValueZero()).CurrentValue(), 0);
}

}  // namespace
}  // namespace ovix::render
