/*
 * Checks water that gives its surface a planar reflection and a list of ripples, using recorded
 * GPU calls and the values bound to the surface's property block. The reflection keeps a record
 * per camera with a colour and a depth texture from a shared pool, and a static registry of
 * surfaces; several tests follow when these are made, bound and given back. Ripples age with the
 * frames and fill fixed shader arrays. Tests add the water themselves, after the fixture has set
 * up the camera and the surface.
 */
#include "render/scene/water_logic.h"

#include "host/app/clock.h"
#include "host/physics/collider.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/scene/the_water_prober.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Vec2;
using host::Vec3;
using host::Vec4;
namespace gfx = host::gfx;

class Water : public PipelineTest {
protected:
    Water() {
        view->m_bOnPlanarReflection = true;
        view->GetBelongCamera()->pixelSizeOverride = host::Vec2Int(1920, 1080);
        surface->transform().setLocalScale({6, 0.1f, 6});
    }

    Ref<WaterLogic> water(bool reflection = true, std::uint32_t skip = 0) {
        return surface->sceneObject().addComponent<WaterLogic>([&](WaterLogic& made) {
            made.m_bOnReflection = reflection;
            made.m_nFrameSkip = skip;
            made.m_nCameraLayerMask = ~0u;
        });
    }

    /// Runs a frame and tells whether the reflection was drawn in it.
    bool reflectedInFrame() {
        recordFrame();
        return !calls().into("PlanarReflection").empty();
    }

    // Null when the camera has no record, which is how tests see that one was dropped.
    const PlanarReflection::DataForCamera* record(const Ref<WaterLogic>& logic) const {
        return logic->m_pPlanarReflection->DataForCameraMap().find(view->GetBelongCamera());
    }

    static DoWaterWave::RunTimeData ripple(float lifetime, float size = 1.5f) {
        return {.m_Pos = {1, 2, 3}, .m_fDiffusionTime = lifetime, .m_fWaveSize = size, .m_fWaveRote = 30};
    }

    Ref<KorvaneAdditionalCameraData> view = camera();
    Ref<gfx::MeshRenderer> surface = support::makeObject("water", support::makeMaterial(), {0, -2, 0});
};

TEST_F(Water, TheReflectionFollowsTheShorterSideOfTheScreenAndItsAspect) {
    const auto logic = water();
    runFrames(2);
    ASSERT_TRUE(record(logic));
    EXPECT_EQ(record(logic)->m_vecSize, Vec2(512, 288));
    EXPECT_EQ(record(logic)->m_ColorTexture->width(), 512);

    view->GetBelongCamera()->pixelSizeOverride = host::Vec2Int(1080, 2340);
    runFrames(1);
    // Width stays 512 and height follows the aspect: 512 * 1080 / 1920 = 288 before, 512 * 2340 /
    // 1080 = about 1109.3 now.
    EXPECT_NEAR(record(logic)->m_vecSize.y, 512 * 2340.0f / 1080, 1e-3f);
    EXPECT_EQ(record(logic)->m_vecSize.x, 512);
}

TEST_F(Water, AFrameSkipRendersEveryThirdUpdateAndRebindsBetween) {
    // Two skipped updates between renders make a period of 3. The counter is raised before the
    // camera draws, so the first render comes at 3, not at 0.
    const auto logic = water(true, 2);
    std::vector<std::uint32_t> rendered;
    for (int frame = 0; frame < 9; ++frame) {
        const bool drawn = reflectedInFrame();
        // The water's update counts each frame before the camera draws.
        if (drawn) rendered.push_back(logic->m_pPlanarReflection->m_nCurrentFrame);
        EXPECT_TRUE(surface->block().has("m_nWaveOnWaterCount")) << "bound in frame " << frame;
    }
    EXPECT_EQ(rendered, (std::vector<std::uint32_t>{3, 6, 9}));
}

TEST_F(Water, TheLargestFrameSkipOnlyRebinds) {
    // Adding 1 to this value wraps to 0 in 32 bits, so a period computed that way would be 0. The
    // water must still bind, and render in none of these frames.
    const auto logic = water(true, std::numeric_limits<std::uint32_t>::max());
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(reflectedInFrame());
    EXPECT_TRUE(surface->block().has("m_nWaveOnWaterCount"));
}

TEST_F(Water, ASkippedFrameForANewCameraBindsNoMissingTexture) {
    const auto logic = water(true, 2);
    // The third frame renders, so the first camera has its textures by now; the fourth is skipped,
    // and the sixth renders for both cameras.
    runFrames(3);
    const auto second = camera("Second", {0, 0, -12});
    second->m_bOnPlanarReflection = true;
    runFrames(1);  // A skipped frame: the new camera gets a record without textures.
    const auto& records = logic->m_pPlanarReflection->DataForCameraMap();
    ASSERT_TRUE(records.find(second->GetBelongCamera()));
    EXPECT_FALSE(records.find(second->GetBelongCamera())->m_ColorTexture);
    // The second camera draws last, so the renderer keeps what its callback left.
    EXPECT_EQ(surface->block().getTexture("_ReflectionTex"), record(logic)->m_ColorTexture);
    EXPECT_EQ(surface->block().getTexture("_ReflectionDepth"), record(logic)->m_DepthTexture);
    runFrames(2);
    EXPECT_EQ(surface->block().getTexture("_ReflectionTex"), records.find(second->GetBelongCamera())->m_ColorTexture);
}

TEST_F(Water, ASurfaceOutOfViewIsNeitherRenderedNorBound) {
    // This is behind the camera, which stands at z = -10 and looks towards +z.
    surface->transform().setPosition({0, 0, -40});
    const auto logic = water();
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(reflectedInFrame());
    EXPECT_FALSE(surface->block().has("m_nWaveOnWaterCount"));
    EXPECT_TRUE(surface->enabled()) << "the surface is back after the reflection pass";
    EXPECT_EQ(surface->transform().position(), Vec3(0, 0, -40));
}

TEST_F(Water, ADisabledSurfaceLeavesTheRegistryUntilItsWaterRegistersAgain) {
    const auto logic = water();
    runFrames(2);
    surface->setEnabled(false);
    runFrames(1);
    EXPECT_TRUE(PlanarReflection::AllReflectionObjsMap().empty());
    surface->setEnabled(true);
    // Enabling the renderer alone does not register it again; the water has to be switched off and
    // on.
    EXPECT_FALSE(reflectedInFrame());
    logic->setEnabled(false);
    logic->setEnabled(true);
    EXPECT_TRUE(reflectedInFrame());
}

TEST_F(Water, EveryTargetGoesBackWhenTheWaterIsDestroyedOrDropsItsReflection) {
    runFrames(3);
    // Three frames without water let the pipeline take its own targets first, so the difference of
    // 2 below is the reflection's colour and depth texture.
    const int idle = gfx::targetPool().outstanding();
    auto logic = water();
    runFrames(3);
    EXPECT_EQ(gfx::targetPool().outstanding(), idle + 2);
    host::destroyImmediately(logic);
    EXPECT_EQ(gfx::targetPool().outstanding(), idle);
    EXPECT_TRUE(PlanarReflection::AllReflectionObjsMap().empty());

    logic = water();
    runFrames(3);
    logic->m_bOnReflection = false;
    // The changed flag is followed by switching the water off and on; the targets are back
    // straight after, with no frame run.
    logic->setEnabled(false);
    logic->setEnabled(true);
    EXPECT_EQ(gfx::targetPool().outstanding(), idle);
    EXPECT_FALSE(logic->m_pPlanarReflection);
    EXPECT_FALSE(logic->m_pBlock) << "the block named the textures given back";
    EXPECT_TRUE(PlanarReflection::AllReflectionObjsMap().empty());
    runFrames(1);
    EXPECT_FALSE(surface->block().has("_ReflectionTex"));
}

TEST_F(Water, ACameraThatStopsDrawingTheSurfaceLosesItsTexturesTwoUpdatesLater) {
    const auto logic = water();
    runFrames(2);
    ASSERT_TRUE(record(logic));
    view->m_bOnPlanarReflection = false;
    runFrames(1);
    // One update without a draw is not enough to drop the record; the second one is.
    EXPECT_TRUE(record(logic));
    runFrames(1);
    EXPECT_FALSE(record(logic));
}

TEST_F(Water, TheReflectionCameraMirrorsTheViewAndIsOffOutsideItsPass) {
    const auto logic = water();
    surface->transform().setPosition({0, -2, 0});
    runFrames(2);
    const Ref<gfx::Camera> mirror = surface->sceneObject().getComponent<gfx::Camera>();
    ASSERT_TRUE(mirror);
    EXPECT_FALSE(mirror->enabled());
    EXPECT_EQ(mirror->cullingMask, ~0u);
    // The view at (0, 0, -10) seen in the plane y = -2 sits at (0, -4, -10).
    const Vec3 eye = host::transformPoint(host::inverted(*mirror->worldToCameraOverride), {});
    // A height h mirrored in the plane y = -2 becomes 2 * -2 - h, so 0 becomes -4, while x and z
    // stay as they are.
    EXPECT_THAT(eye, support::IsNear(Vec3(0, -4, -10), 1e-4f));
    EXPECT_EQ(mirror->depth, -100);
}

TEST_F(Water, WithReflectionOffNoCameraIsAddedAndTheBlockCarriesTheRipples) {
    const auto logic = water(false);
    logic->AddData(ripple(1));
    runFrames(2);
    EXPECT_FALSE(surface->sceneObject().getComponent<gfx::Camera>());
    EXPECT_EQ(surface->block().getInt("m_nWaveOnWaterCount"), 1);
    EXPECT_TRUE(PlanarReflection::AllReflectionObjsMap().empty());
}

TEST_F(Water, RipplesAgeFillTheSlotsAfterTheFirstAndLeaveWhenDone) {
    const auto logic = water(false);
    runFrames(1);
    logic->AddData(ripple(0.01f));
    logic->AddData(ripple(1));
    // Raised so that the frames of 0.5 and 0.6 s age the ripples in full.
    host::clock().maximumDeltaTime = 1;
    runFrames(1, 0.5);
    EXPECT_EQ(logic->m_RunTimeDataList.size(), 1u) << "the short one went, and the next took its place";
    // Slot 0 stays empty, so the remaining ripple is in slot 1. Its radius is age / lifetime *
    // size = 0.5 / 1 * 1.5 = 0.75, followed by the size, the 30 from ripple() and a default.
    EXPECT_EQ(logic->m_Data2ToShaderList[1], Vec4(0.75f, 1.5f, 30, 5));
    EXPECT_EQ(logic->m_DataToShaderList[1], Vec4(1, 2, 3, 0.05f));
    EXPECT_EQ(logic->m_Data2ToShaderList[0], Vec4());
    EXPECT_EQ(logic->WaveCount(), 1);

    // 0.5 + 0.6 = 1.1 s is past the lifetime of 1, so the second ripple goes too.
    runFrames(1, 0.6);
    EXPECT_TRUE(logic->m_RunTimeDataList.empty());
    EXPECT_EQ(gfx::globals().getInt("m_nWaveOnWaterCount"), 0);
}

TEST_F(Water, FortyRipplesSendTwentyNineAndWriteNoFurther) {
    const auto logic = water(false);
    // Lifetimes from 10 s up keep all 40 alive. The arrays have 30 entries and the first is not
    // used, which leaves 29; the other ripples stay in the list but are not sent.
    for (int i = 0; i < 40; ++i) logic->AddData(ripple(10.0f + static_cast<float>(i)));
    runFrames(2);
    EXPECT_EQ(logic->m_RunTimeDataList.size(), 40u);
    EXPECT_EQ(surface->block().getInt("m_nWaveOnWaterCount"), 29);
    EXPECT_EQ(surface->block().getVectors("m_WaveOnWaterData2").size(), 30u);
    EXPECT_EQ(logic->m_Data2ToShaderList[29].y, 1.5f);
}

TEST_F(Water, WaterWithoutARendererSaysSoAndDoesNothing) {
    const auto bare = host::SceneObject::create("pond");
    bare->addComponent<WaterLogic>([](WaterLogic& made) { made.m_bOnReflection = true; });
    runFrames(2);
    EXPECT_THAT(errors(), testing::Contains("无法取得pond的Renderer！！！"));
    EXPECT_FALSE(bare->getComponent<gfx::Camera>());
    // The error was expected, so it is taken out of the log again.
    clearLog();
}

TEST_F(Water, TheProberKeepsOnlyTheColliderReportedLast) {
    const auto prober = host::SceneObject::create("feet")->addComponent<TheWaterProber>();
    const auto lake = host::SceneObject::create("lake")->addComponent<host::physics::BoxCollider>();
    const auto pond = host::SceneObject::create("pond")->addComponent<host::physics::BoxCollider>();
    EXPECT_FALSE(prober->IsInTheWater());
    prober->onTriggerEnter(lake);
    prober->onTriggerEnter(pond);
    // One field holds the current collider, so leaving the lake clears it even though the pond was
    // entered later; the next stay report sets it again.
    prober->onTriggerExit(lake);
    EXPECT_FALSE(prober->IsInTheWater()) << "a leave clears, whoever left";
    prober->onTriggerStay(pond);
    EXPECT_EQ(prober->m_pCollision, pond);
}

}  // namespace
}  // namespace ovix::render
