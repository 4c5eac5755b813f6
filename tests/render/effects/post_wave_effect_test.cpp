/*
 * Follows expanding waves from their start to their removal, including the scene objects they set
 * off and the passes they draw. DoWave adds a wave to a static list, RunWave ages the waves in it,
 * and drawing the manager's running effect turns the list into a chain of blits. Because the list
 * is static, a wave started through the class shows up in whichever effect is drawn. Time moves
 * only through the steps passed to RunWave, so radius and strength can be worked out exactly.
 */
#include "render/effects/post_wave_effect.h"

#include "host/physics/collider.h"
#include "render/effects/effect_fixture.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using testing::ElementsAre;

// Registers its manager with the pipeline asset as the current one. The tests read the shared wave
// list from index 0, so they need it empty when they start.
class PostWaveTest : public EffectTest {
protected:
    PostWaveTest() {
        manager = host::SceneObject::create("effects")->addComponent<LightingAndFXEffectsManager>();
        KorvanePipelineAsset::setCurrentLightingAndFXEffectsManager(manager);
    }

    /// An object on layer 3 that a wave can start.
    host::Ref<ShowVanishObj> prop(const host::Vec3& position) {
        // Layer 3 matches the mask 1u << 3 used below, and the collider gives the wave's physics
        // query something to hit.
        const auto object = host::SceneObject::create("prop");
        object->setLayer(3);
        object->transform().setPosition(position);
        object->addComponent<host::physics::SphereCollider>();
        return object->addComponent<ShowVanishObj>();
    }

    PostWaveEffect& waves() { return manager->PostWaveEffect_Running(); }

    host::Ref<LightingAndFXEffectsManager> manager;
};

TEST_F(PostWaveTest, AWaveHoldsItsStrengthThenFadesAndEnds) {
    PostWaveEffect::DoWave(PostWaveEffect(), {});
    // This refers to the list's own wave, so it is last read before the step that removes the
    // wave.
    PostWaveEffect::WaveData& wave = *PostWaveEffect::m_WaveDataList()[0];
    std::vector<float> alphas;
    for (float step : {9.5f, 0.5f, 0.5f}) {
        PostWaveEffect::RunWave(step);
        alphas.push_back(wave.m_fAlpha);
    }
    EXPECT_THAT(alphas, ElementsAre(1, 1, 0.5f));
    EXPECT_EQ(wave.m_fWaveRadius, 10.5f);
    PostWaveEffect::RunWave(0.5f);
    EXPECT_EQ(PostWaveEffect::m_WaveDataList().size(), 1u) << "at exactly 11 s it is still there";
    PostWaveEffect::RunWave(0.01f);
    EXPECT_TRUE(PostWaveEffect::m_WaveDataList().empty()) << "gone after its keep and fade-out times";
}

TEST_F(PostWaveTest, AFadeOutOfNoLengthEndsAtZeroStrengthWithoutNaN) {
    PostWaveEffect settings;
    settings.m_fKeepTime = 2;
    settings.m_fFadeOutTime = 0;
    PostWaveEffect::DoWave(settings, {});
    PostWaveEffect::WaveData& wave = *PostWaveEffect::m_WaveDataList()[0];
    // At exactly 2 s the fade's progress would be 0 / 0. The wave must report strength 0 and still
    // count as alive; the overload's result says whether it goes on.
    EXPECT_TRUE(PostWaveEffect::RunWave(wave, 2));
    EXPECT_EQ(wave.m_fAlpha, 0);
    EXPECT_FALSE(PostWaveEffect::RunWave(wave, 0.01f));
}

TEST_F(PostWaveTest, AWaveStartsEachObjectItReachesOnceAndOnlyOnItsLayers) {
    const auto near = prop({2, 0, 0});
    const auto far = prop({6, 0, 0});
    PostWaveEffect settings;
    settings.m_nWaveTestLayerMask = 1u << 3;
    PostWaveEffect::DoWave(settings, {});
    PostWaveEffect::DoWave(PostWaveEffect(), {});  // No layers: no query.
    // Two seconds at speed 1 give a radius of 2, enough for the object at distance 2 but not for
    // the one at 6.
    PostWaveEffect::RunWave(2);
    EXPECT_EQ(near->State(), ShowVanishObj::StateEnum::Showing);
    EXPECT_EQ(far->State(), ShowVanishObj::StateEnum::Stop);
    // At radius 3 the near object is still inside the wave, and the map of objects already started
    // keeps it from being started again.
    PostWaveEffect::RunWave(1);
    EXPECT_EQ(PostWaveEffect::m_WaveDataList()[0]->m_ShowVanishObjMap.size(), 1u)
        << "the near one is not started again";
    // The total is now 6 s, so the radius reaches the far object.
    PostWaveEffect::RunWave(3);
    EXPECT_EQ(far->State(), ShowVanishObj::StateEnum::Showing);
    EXPECT_EQ(PostWaveEffect::m_WaveDataList()[0]->m_ShowVanishObjMap.size(), 2u);
    EXPECT_TRUE(PostWaveEffect::m_WaveDataList()[1]->m_ShowVanishObjMap.empty());
}

TEST_F(PostWaveTest, EachWaveIsOnePassOnThePreviousWithItsOwnValues) {
    const auto from = source(320, 180);
    EXPECT_EQ(run(waves(), from), from) << "no waves: the source passes";

    PostWaveEffect first;
    first.m_Color = host::colors::red;
    PostWaveEffect::DoWave(first, {1, 2, 3});
    PostWaveEffect::DoWave(PostWaveEffect(), {4, 5, 6});
    PostWaveEffect::RunWave(0.5f);
    const auto output = run(waves(), from);
    const support::Calls passes = effectBlits("Hidden/KVP/PostWaveEffect");
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].source, from);
    // Passes before the last write to a temporary target named PostWave; the last writes to
    // PostWave_Main, which is what run returns.
    EXPECT_EQ(passes[0].targetName, sized("PostWave", 320, 180));
    EXPECT_EQ(passes[1].source, passes[0].target);
    EXPECT_EQ(passes[1].target, output);
    EXPECT_EQ(output->name(), sized("PostWave_Main", 320, 180));
    EXPECT_EQ(passes[0].getVector("m_CenterPos_PostWave"), host::Vec4(1, 2, 3, 0));
    EXPECT_EQ(passes[1].getVector("m_CenterPos_PostWave"), host::Vec4(4, 5, 6, 0));
    EXPECT_EQ(passes[0].getColor("m_Color_PostWave"), host::colors::red);
    EXPECT_EQ(passes[1].getFloat("m_fWaveRadius_PostWave"), 0.5f);
    EXPECT_EQ(passes[1].getVector("m_InThinknessData_PostWave"), host::Vec4(1, 0.2f, 0, 0));
    EXPECT_EQ(gfx::targetPool().outstanding(), 1) << "the intermediate goes back";

    PostWaveEffect::ClearAllWaves();
    // With the list empty the source is handed straight through, and the output kept from the
    // earlier run is released.
    EXPECT_EQ(run(waves(), from), from);
    EXPECT_EQ(gfx::targetPool().outstanding(), 0) << "a step that does not run frees its output";
}

// Even at t 1 the name and layer mask come from the start, while the speed takes the target's 3.
// CopyFrom does take the name but not the active flag, and InitValue resets the name and keep time
// yet leaves the mask at 8.
TEST_F(PostWaveTest, BlendsKeepTheOldNameAndLayersAndCopiesLeaveTheActiveFlag) {
    PostWaveEffect from, to, blended;
    from.m_strName = "from";
    to.m_strName = "to";
    from.m_nWaveTestLayerMask = 4;
    to.m_fSpeed = 3;
    blended.LerpAndSetData(from, to, 1);
    EXPECT_EQ(blended.m_strName, "from");
    EXPECT_EQ(blended.m_nWaveTestLayerMask, 4u);
    EXPECT_EQ(blended.m_fSpeed, 3);
    to.m_bIsActive = true;
    blended.CopyFrom(to, true);
    EXPECT_EQ(blended.m_strName, "to");
    EXPECT_FALSE(blended.m_bIsActive);
    blended.m_fKeepTime = 3;
    blended.m_nWaveTestLayerMask = 8;
    blended.InitValue();
    EXPECT_EQ(blended.m_strName, "");
    EXPECT_EQ(blended.m_fKeepTime, 10);
    EXPECT_EQ(blended.m_nWaveTestLayerMask, 8u);
}

}  // namespace
}  // namespace ovix::render
