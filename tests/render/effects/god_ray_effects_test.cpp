/*
 * Checks the god ray effect from the lights listed on the camera data to the combined output. Each
 * light is marched in a pass that also reads the previous light's target, so the last march holds
 * the sum. That sum is blurred four times while its size climbs towards the source's, and is then
 * combined with the source. Other tests cover the limits of the per-light values, what is returned
 * when there is nothing to march, and blending.
 */
#include "render/effects/god_ray_effects.h"

#include "render/effects/effect_fixture.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/kvp_additional_light_data.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using testing::ElementsAre;

class GodRayTest : public EffectTest {
protected:
    host::Ref<KVPAdditionalLightData> addLight(gfx::LightType type, bool shadows, int index) {
        const host::Ref<gfx::Light> light = support::makeLight(type, {0, 5, 0});
        light->castsShadows = shadows;
        const auto lightData = light->sceneObject().addComponent<KVPAdditionalLightData>();
        lightData->m_bOnGodRay = true;
        lightData->GodRayData().m_nLightIndex = index;
        // The effect takes its lights from this list on the camera data, and marches them in the
        // order they were added.
        data->LightsForGodRayList().push_back(lightData);
        return lightData;
    }

    GodRayEffects effect;
};

TEST_F(GodRayTest, EachLightMarchesOnThePreviousThenTheSumClimbsBackInThirds) {
    effect.m_bIsActive = true;
    addLight(gfx::LightType::Directional, true, 0);
    addLight(gfx::LightType::Point, false, 100);
    // An index of -1 is still marched like the others and reaches the shader unchanged.
    addLight(gfx::LightType::Spot, false, -1);
    const auto from = source(1280, 720);
    const auto output = run(effect, from);

    const support::Calls all = effectBlits("Hidden/KVP/GodRayEffects");
    const support::Calls marches = all.withPass(0);
    ASSERT_EQ(marches.size(), 3u);
    EXPECT_THAT(marches.each(&gfx::RecordedCall::targetName),
                ElementsAre(sized("GodRay", 640, 360), sized("GodRay", 640, 360), sized("GodRay", 640, 360)));
    std::vector<int> first;
    std::vector<float> index;
    for (const gfx::RecordedCall& march : marches) {
        // The flag marks the march that has no earlier light to add to; the later ones are checked
        // for the previous target below.
        first.push_back(march.getInt("m_bFirstLight_GodRayEffects"));
        index.push_back(march.getFloat("m_nLightIndex_GodRayEffects"));
        EXPECT_FALSE(march.source);
    }
    EXPECT_THAT(first, ElementsAre(1, 0, 0));
    EXPECT_THAT(index, ElementsAre(0, 100, -1));
    EXPECT_EQ(marches[1].getTexture("_GodRayTexLast_GodRayEffects"), marches[0].target);
    EXPECT_EQ(marches[2].getTexture("_GodRayTexLast_GodRayEffects"), marches[1].target);
    EXPECT_TRUE(marches[0].hasKeyword("OnShadows_GodRayEffects") &&
                marches[0].hasKeyword("DirectionalLight_GodRayEffects"));
    // One effect draws all the lights, so the keywords switched on for the first must be off again
    // for the second.
    EXPECT_FALSE(marches[1].hasKeyword("OnShadows_GodRayEffects") ||
                 marches[1].hasKeyword("DirectionalLight_GodRayEffects"));

    // Two blurs stay at the marched scale of 0.5, then each adds a third of the way to 1. The
    // scales 0.667 and 0.833 give 853 and 1066 for a width of 1280, with fractions cut off.
    const support::Calls blurs = all.withPass(1);
    EXPECT_THAT(blurs.each(&gfx::RecordedCall::targetName),
                ElementsAre(sized("GodRay Blur", 640, 360), sized("GodRay Blur", 640, 360),
                            sized("GodRay Blur", 853, 480), sized("GodRay Blur", 1066, 600)));
    EXPECT_EQ(blurs[0].source, marches[2].target);
    const gfx::RecordedCall combine = all.withPass(2).only();
    EXPECT_EQ(combine.source, from);
    EXPECT_EQ(combine.getTexture("_GodRayTex"), blurs[3].target);
    EXPECT_EQ(combine.target, output);
    // The marches and blurs must be back in the pool by the end of the run, while the output stays
    // on loan for the caller to read.
    EXPECT_EQ(gfx::targetPool().outstanding(), 1) << "only the output is held";
}

TEST_F(GodRayTest, ASampleDownOfNothingOrLessStillMarchesIntoAPixel) {
    struct Case {
        float sampleDown;
        std::vector<std::string> blurs;
    };
    effect.m_bIsActive = true;
    addLight(gfx::LightType::Directional, false, 0);
    // The climb starts from the raw value and only the resulting size is raised to one pixel. From
    // 0 the last scales are 1/3 and 2/3, giving 426 and 853. From -1 they are -1/3 and 1/3, giving
    // 1 and 426.
    for (const Case& c : {Case{0,
                               {sized("GodRay Blur", 1, 1), sized("GodRay Blur", 1, 1), sized("GodRay Blur", 426, 240),
                                sized("GodRay Blur", 853, 480)}},
                          Case{-1,
                               {sized("GodRay Blur", 1, 1), sized("GodRay Blur", 1, 1), sized("GodRay Blur", 1, 1),
                                sized("GodRay Blur", 426, 240)}}}) {
        effect.m_fSampleDownValue = c.sampleDown;
        run(effect, source(1280, 720));
        const support::Calls all = effectBlits("Hidden/KVP/GodRayEffects");
        EXPECT_EQ(all.withPass(0).only().targetName, sized("GodRay", 1, 1)) << c.sampleDown;
        EXPECT_EQ(all.withPass(1).each(&gfx::RecordedCall::targetName), c.blurs) << c.sampleDown;
        EXPECT_EQ(all.withPass(2).only().target->width(), 1280);
    }
}

TEST_F(GodRayTest, DefaultsAndCapsOfThePerLightValues) {
    effect.m_bIsActive = true;
    const auto light = addLight(gfx::LightType::Directional, false, 0);
    run(effect, source());
    const gfx::RecordedCall march = effectBlits("Hidden/KVP/GodRayEffects").withPass(0).only();
    EXPECT_FLOAT_EQ(march.getFloat("m_fValue_GodRayEffects"), 5);
    EXPECT_NEAR(march.getFloat("m_fAttenuation_GodRayEffects"), 0.8670f, 1e-4f);
    EXPECT_FLOAT_EQ(march.getFloat("m_fInShadowsMiddle_GodRayEffects"), 0.297f);
    EXPECT_EQ(march.getInt("m_nRaytraceCount_GodRayEffects"), 20);
    // Both expected vectors in this test fit (pi / 4 * (1 - g)^2, 1 + g^2, 2 * g, 0) for a
    // scattering factor g. With 0.5 that is (0.19635, 1.25, 1, 0), and with 0 it is (0.785398, 1,
    // 0, 0).
    EXPECT_THAT(march.getVector("m_MieScatteringFactor_GodRayEffects"),
                support::IsNear(host::Vec4(0.19635f, 1.25f, 1, 0)));

    light->m_fSideInCrease_GR = 10;
    light->m_fAttenuation_GR = 100;
    light->m_fAirTurbidity_GR = 100;
    light->m_fMieScatteringFactor_GR = 0;
    effect.m_fAirTurbidity = 0.5f;
    run(effect, source());
    const gfx::RecordedCall capped = effectBlits("Hidden/KVP/GodRayEffects").withPass(0).only();
    EXPECT_EQ(capped.getFloat("m_fSideInCrease_GodRayEffects"), 2);
    EXPECT_EQ(capped.getFloat("m_fAttenuation_GodRayEffects"), 1);
    // The result is 1 and not 0.5, so the effect's own turbidity of 0.5 is not applied after the
    // cap.
    EXPECT_EQ(capped.getFloat("m_fAirTurbidity_GodRayEffects"), 1);
    EXPECT_THAT(capped.getVector("m_MieScatteringFactor_GodRayEffects"),
                support::IsNear(host::Vec4(0.785398f, 1, 0, 0)));
}

TEST_F(GodRayTest, WithoutLightsTheSourcePassesAndTheEarlierOutputStays) {
    effect.m_bIsActive = true;
    addLight(gfx::LightType::Directional, false, 0);
    const auto earlier = run(effect, source());
    data->LightsForGodRayList().clear();
    const auto from = source();
    // With no lights the very same target comes back and nothing is drawn, so a caller must not
    // take the returned target for one the effect owns.
    EXPECT_EQ(run(effect, from), from);
    EXPECT_TRUE(blits().empty());
    EXPECT_TRUE(gfx::targetPool().isOnLoan(earlier));

    KorvanePipeline::m_OnAirDisturbance = 0;
    // A light is listed again, so the switch alone can be the reason the source passes through.
    addLight(gfx::LightType::Directional, false, 0);
    EXPECT_EQ(run(effect, from), from) << "god rays follow air disturbance's switch";
    // Being switched off gives the held output back, unlike a run that merely finds no lights.
    EXPECT_FALSE(gfx::targetPool().isOnLoan(earlier));
    // The switch is static, so it is restored for the tests that run after this one.
    KorvanePipeline::m_OnAirDisturbance = 1;
}

TEST_F(GodRayTest, BlendsEveryParameterAndReportsTheTypeItAlwaysHad) {
    GodRayEffects from, to;
    from.m_fAirTurbidity = 0.2f;
    to.m_fAirTurbidity = 0.6f;
    to.m_nRaytraceCount = 25;
    effect.LerpAndSetData(from, to, 0.5f);
    EXPECT_FLOAT_EQ(effect.m_fAirTurbidity, 0.4f);
    // The default is 20, so the midpoint is 22.5, cut to 22.
    EXPECT_EQ(effect.m_nRaytraceCount, 22);
    EXPECT_EQ(effect.GetEffectType(), VelmirEffects::EffectType::AmbientOcclusion);
    EXPECT_EQ(static_cast<GodRayEffects&>(effect.ValueZero()).m_fValue, 0.01f) << "its zero twin keeps full strength";
}

}  // namespace
}  // namespace ovix::render
