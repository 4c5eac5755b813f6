/*
 * Records whole frames with a main camera and an effects manager, then reads the resulting blits
 * to see which post effects ran and how their targets were linked. The manager supplies the
 * settings, while the camera's own switch and type and the pipeline's static switches can each
 * keep the chain from running. With nothing to run, the camera's colour target is copied out
 * plainly. The tests also cover the return of pooled targets, the overlay case and the temporal
 * jitter sequence.
 */
#include "render/pipeline/post_fx.h"

#include "render/effects/post_chain_fixture.h"
#include "render/effects/post_effects_final_combine.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

using host::Ref;
using testing::ElementsAre;
using testing::IsEmpty;
namespace gfx = host::gfx;

// Adds a second effect to the fixture's anti-aliasing, so that the hand-over from one step to the
// next can be observed.
class PostChain : public PostChainTest {
public:
    // Makes the new profile the manager's current one directly, without adding it to the manager's
    // list of profiles.
    Ref<PostProcess> profileWithAir(float strength) {
        const auto profile = host::SceneObject::create("air")->addComponent<PostProcess>();
        profile->m_pPostProcessData->m_pAirDisturbance.m_bIsActive = true;
        profile->m_pPostProcessData->m_pAirDisturbance.m_fValue = strength;
        manager->CurrentPostProcess = profile;
        return profile;
    }

    /// The first sample of each effect blit of the last frame, in order.
    std::vector<std::string> effectSamples() const {
        // The shader prefix covers both AntiAliasing and AirDisturbanceEffect. Calls without
        // samples are skipped because back() needs a non-empty list.
        std::vector<std::string> samples;
        for (const auto& call : blits())
            if (call.shader.starts_with("Hidden/KVP/A") && !call.samples.empty())
                samples.push_back(call.samples.back());
        return samples;
    }
};

TEST_F(PostChain, EachStepReadsThePreviousOutputAndItsTargetsComeBackWithTheManager) {
    antiAliasing(AntiAliasing::FXAAQuality::Low);
    profileWithAir(0.3f);
    recordFrame();
    recordFrame();
    EXPECT_THAT(effectSamples(), ElementsAre("Anti-aliasing", "Air Disturbance"));
    const auto fxaa = blits().withShader("Hidden/KVP/AntiAliasing").only();
    const auto air = blits().withShader("Hidden/KVP/AirDisturbanceEffect").only();
    EXPECT_EQ(fxaa.pass, 0);
    EXPECT_FALSE(fxaa.hasKeyword("AAQuality_High") || fxaa.hasKeyword("AAQuality_Medium"));
    // The link between the steps: air disturbance reads exactly the target that anti-aliasing
    // wrote. The later search for a blit reading the air target shows that the chain's result is
    // used as well.
    EXPECT_EQ(air.source, fxaa.target);
    EXPECT_EQ(air.getFloat("m_fValue"), 0.3f);
    EXPECT_EQ(air.getTexture("_MaskTex"), main->MRT_RenderTexture[2]);
    EXPECT_FALSE(blits().where([&](const gfx::RecordedCall& call) { return call.source == air.target; }).empty());

    // The baseline is taken after two frames, with the chain already running. A single target lost
    // per frame would raise the count by 5 in the loop below.
    const int taken = gfx::targetPool().outstanding();
    for (int i = 0; i < 5; ++i) recordFrame();
    EXPECT_EQ(gfx::targetPool().outstanding(), taken);
    host::destroyImmediately(manager);
    // The targets are checked after one more frame without the manager, which gives the pipeline
    // the chance to hand them back.
    recordFrame();
    EXPECT_FALSE(gfx::targetPool().isOnLoan(fxaa.target.as<gfx::RenderTarget>()));
    EXPECT_FALSE(gfx::targetPool().isOnLoan(air.target.as<gfx::RenderTarget>()));
}

TEST_F(PostChain, OnlyCamerasWithEffectsAndSomethingToRunLeaveThePlainCopy) {
    struct Case {
        const char* what;
        std::function<void(PostChain&)> arrange;
        bool runs;
    };
    const Case cases[] = {
        {"anti-aliasing alone", [](PostChain& t) { t.antiAliasing(AntiAliasing::FXAAQuality::High); }, true},
        {"a profile with all inactive",
         [](PostChain& t) { t.profileWithAir(1)->m_pPostProcessData->m_pAirDisturbance.m_bIsActive = false; }, false},
        {"post effects off on the camera",
         [](PostChain& t) {
             t.antiAliasing(AntiAliasing::FXAAQuality::High);
             t.main->m_bEnablePostFX = false;
         },
         false},
        {"a scene-view camera",
         [](PostChain& t) {
             t.antiAliasing(AntiAliasing::FXAAQuality::High);
             t.main->GetBelongCamera()->type = gfx::CameraType::SceneView;
         },
         false},
        {"anti-aliasing switched off",
         [](PostChain& t) {
             t.antiAliasing(AntiAliasing::FXAAQuality::High);
             KorvanePipeline::m_OnAntiAliasing = 0;
         },
         false},
        {"the air switch off",
         [](PostChain& t) {
             t.profileWithAir(1);
             KorvanePipeline::m_OnAirDisturbance = 0;
         },
         false},
    };
    for (const Case& c : cases) {
        PostChain& t = *this;
        // The cases share one fixture and the static pipeline switches, so whatever a case may
        // change is put back first. Otherwise a camera left with post effects off would make the
        // later cases pass for the wrong reason.
        manager->m_AllAntiAliasingList.clear();
        manager->CurrentAntiAliasing.clear();
        manager->CurrentPostProcess = nullptr;
        main->m_bEnablePostFX = true;
        main->GetBelongCamera()->type = gfx::CameraType::Game;
        KorvanePipeline::m_OnAntiAliasing = KorvanePipeline::m_OnAirDisturbance = 1;
        c.arrange(t);
        recordFrame();
        recordFrame();
        // The chain counts as run when at least one effect sample was recorded in the last frame.
        EXPECT_EQ(!effectSamples().empty(), c.runs) << c.what;
    }
}

TEST_F(PostChain, WithoutAManagerTheCameraGetsThePlainCopyOfItsColourTarget) {
    EXPECT_EQ(PostEffectsFinalCombine::m_nPostBlitType(), BasicData::PostBlitType::MultiCombine)
        << "until the first frame copies the setting";
    antiAliasing(AntiAliasing::FXAAQuality::High);
    profileWithAir(1);
    recordFrame();
    // Shows that the chain did run with these settings, so its absence after the manager is
    // destroyed can be put down to that loss.
    ASSERT_FALSE(effectSamples().empty());
    host::destroyImmediately(manager);
    recordFrame();
    EXPECT_TRUE(effectSamples().empty());
    // The plain copy is recognised by its sample name, and there must be exactly one, reading the
    // camera's first render target.
    const auto copy = blits().where([](const gfx::RecordedCall& call) {
        return !call.samples.empty() && call.samples.back() == "Copy CameraTarget";
    });
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].source, main->MRT_RenderTexture[0]);
}

TEST_F(PostChain, TheMainCameraUnderAnOverlayKeepsTheResultInItsColourTarget) {
    antiAliasing(AntiAliasing::FXAAQuality::Medium);
    // One frame runs before the overlay is announced, so the change meets a chain that is already
    // working.
    recordFrame();
    KorvaneAdditionalCameraData::setHasOverlayCamera(2);
    recordFrame();
    const auto fxaa = blits().withShader("Hidden/KVP/AntiAliasing").only();
    // Follows the anti-aliasing output to its first reader, which must write it back into the
    // camera's colour target.
    const auto back = blits().where([&](const gfx::RecordedCall& call) { return call.source == fxaa.target; });
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.front().target, main->MRT_RenderTexture[0]);
}

// The index moves on by the jitter count per frame and wraps at 8, so _x2 gives 2, 4, 6, 0, 2 and
// _x8 stays at 0. Each list begins at its own step: the _x1 run ends at 1, yet _x2 starts at 2 and
// not 3.
TEST_F(PostChain, TemporalAntiAliasingWalksItsJitterAndReadsTheFastPassOutput) {
    struct Case {
        AntiAliasing::TAAOneFrameJitterCount count;
        std::vector<int> indexes;
    };
    using Count = AntiAliasing::TAAOneFrameJitterCount;
    antiAliasing(AntiAliasing::FXAAQuality::Low, AntiAliasing::TAAQuality::High);
    for (const Case& c : {Case{Count::_x1, {1, 2, 3, 4, 5, 6, 7, 0, 1}}, Case{Count::_x2, {2, 4, 6, 0, 2}},
                          Case{Count::_x4, {4, 0, 4}}, Case{Count::_x8, {0, 0}}}) {
        // The count is written to both the stored settings and the running ones, so the two agree
        // when the next frame is recorded.
        manager->m_AllAntiAliasingList.front()->m_nJitterCount = c.count;
        manager->AntiAliasing_Running().m_nJitterCount = c.count;
        std::vector<int> indexes;
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            recordFrame();
            const auto taa = blits().withShader("Hidden/KVP/AntiAliasing").withPass(1).only();
            const auto fxaa = blits().withShader("Hidden/KVP/AntiAliasing").withPass(0).only();
            // Pass 1 is the temporal step and must read what pass 0 wrote in the same frame.
            EXPECT_EQ(taa.source, fxaa.target);
            EXPECT_FLOAT_EQ(taa.getFloat("m_fStrength_TAA"), 0.055f);
            EXPECT_TRUE(taa.hasKeyword("AAQuality_TAA_High"));
            indexes.push_back(taa.getInt("m_JitterIndex_TAA"));
        }
        EXPECT_EQ(indexes, c.indexes) << static_cast<int>(c.count);
    }
}

}  // namespace
}  // namespace ovix::render
