#include "render/pipeline/handle_render_textures.h"

#include "host/app/application.h"
#include "render/pipeline/extend_depth_and_normal_obj.h"
#include "render/pipeline/face_rembrandt_extra_shadow_obj.h"
#include "render/pipeline/frame_skip.h"
#include "render/pipeline/motion_vector_object.h"
#include "render/pipeline/need_grab_texture.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/types.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::PixelFormat;
using testing::HasSubstr;
using testing::IsEmpty;
using RenderType = KorvaneAdditionalCameraData::CameraRenderType;
namespace gfx = host::gfx;

class Targets : public PipelineTest {
protected:
    Ref<KorvaneAdditionalCameraData> overlay(unsigned minimum = 560) {
        const auto gui = camera("GUI");
        gui->m_nCameraRenderType = RenderType::Overlay;
        gui->m_nMinResolution = minimum;
        gui->GetBelongCamera()->depth = 1;
        return gui;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) recordFrame();
    }
};

TEST_F(Targets, AnOverlayBorrowsALargeEnoughMainTargetAndOtherwiseDrawsOverItsOwnCopy) {
    const auto main = camera();
    const auto gui = overlay();
    support::makeObject("scene", support::makeMaterial());
    host::screen() = {1920, 1080};
    frames(3);
    EXPECT_EQ(gui->MRT_RenderTexture[0], main->MRT_RenderTexture[0]);
    EXPECT_EQ(clears().inSample("Camera Clear").into("MRT_0 (Main Camera)  1920X1080").size(), 2u);

    host::screen() = {800, 450};
    frames(3);
    ASSERT_TRUE(gui->MRT_RenderTexture[0]);
    EXPECT_EQ(gui->MRT_RenderTexture[0]->name(), "MRT_0 (GUI)  995X560");
    EXPECT_EQ(gui->RenderDepthRT()->name(), "MRT_Depth (GUI)  995X560");
    const gfx::RecordedCall copy = blits().inSample("Copy CameraTarget(Overlay)").only();
    EXPECT_EQ(copy.sourceName, "MRT_0 (Main Camera)  800X450");
    EXPECT_EQ(copy.targetName, "MRT_0 (GUI)  995X560");
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(Targets, AnOverlayBorrowsTheEmptyDepthOfANewMainCameraAndDrawsThatFrameWithoutDepth) {
    const auto gui = overlay();
    const auto first = camera();
    frames(3);
    host::destroyImmediately(&first->sceneObject());
    const auto main = camera();
    // The overlay draws after the main camera, so its clear of the borrowed targets comes last.
    const auto overlayClear = [&] {
        gpu.calls.clear();
        recordFrame();
        const support::Calls calls = clears().inSample("Camera Clear").into("MRT_0 (Main Camera)");
        return calls.empty() ? gfx::RecordedCall() : calls.back();
    };
    const gfx::RecordedCall withoutDepth = overlayClear();
    EXPECT_TRUE(withoutDepth.target);
    EXPECT_FALSE(withoutDepth.depth) << "the main camera's current depth slot after its flip is still empty";
    EXPECT_EQ(gui->MRT_RenderTexture[0], main->MRT_RenderTexture[0]);
    EXPECT_TRUE(overlayClear().depth);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(Targets, AnOverlayWithoutAMainImageGetsNoTarget) {
    const auto gui = overlay();
    frames(2);
    EXPECT_THAT(errors(), testing::Contains(HasSubstr("没有主相机")));
    const auto main = camera();
    KorvaneAdditionalCameraData::UseOriginRTCameraNameMap()["kept"] = "Main Camera";
    frames(3);
    EXPECT_THAT(errors(), testing::Contains(HasSubstr("主相机没有相机数据")))
        << "a main camera that keeps the engine's target has nothing to lend";
    EXPECT_FALSE(main->MRT_RenderTexture[0]);
    EXPECT_FALSE(gui->MRT_RenderTexture[0]);
}

TEST_F(Targets, ThePoolBalancesAcrossEverySwitchAndTheCallersTextureIsNeverPooled) {
    settings().m_FrameSkipData->m_nFrameSkip = 1;
    settings().m_pCameraSetting->m_bCopyScreen = true;
    const auto main = camera();
    main->m_bNeedCopyScreen = true;
    const auto gui = overlay();
    const auto side = camera("Side");
    side->GetBelongCamera()->depth = -1;
    const auto own = host::makeAsset<gfx::RenderTarget>(300, 200, 24);
    const auto water = support::makeObject("water", support::makeMaterial());
    water->renderingLayers = 2;
    water->sceneObject().addComponent<NeedGrabTexture>();
    registerTypes();
    settings().m_pBasicData->m_OnExtendDepthAndNormals = true;
    main->m_OnExtendDepthAndNormals = main->m_bEnablePostFX = true;
    const auto face =
        support::makeObject("face", host::makeAsset<gfx::Material>(support::makeShader("Korvane/SceneProps")));
    const Ref<gfx::Renderer> faces[] = {face};
    face->sceneObject().addComponent<ExtendDepthAndNormalObj>()->AddDataToList(faces);
    face->sceneObject().addComponent<FaceRembrandtExtraShadowObj>()->AddDataToList(faces);
    face->sceneObject().addComponent<MotionVectorObject>()->AddDataToList(faces);

    for (int frame = 0; frame < 40; ++frame) {
        settings().m_pCameraSetting->m_OnMRT = frame % 7 < 3;
        settings().m_pBasicData->m_bDoubleDepthBuffer = frame % 11 < 6;
        side->GetBelongCamera()->target = frame % 5 < 2 ? own : nullptr;
        gui->m_nMinResolution = frame % 9 < 4 ? 560 : 800;
        host::screen() = frame % 13 < 7 ? host::Screen{1280, 720} : host::Screen{640, 360};
        if (frame == 20) main->CaptureScreenTexture(1, host::colors::white, nullptr);
        face->setEnabled(frame % 17 < 12);
        face->transform().setPosition({frame % 3 * 0.1f, 0, 0});
        recordFrame();
        ASSERT_FALSE(gfx::targetPool().isOnLoan(own)) << "frame " << frame;
    }
    EXPECT_TRUE(gfx::globals().hasKeyword("OnGrabTexture"));
    EXPECT_TRUE(main->ExtendDepthAndNormals());
    EXPECT_TRUE(main->MotionVectorRT());
    for (const auto& data : {main, gui, side}) host::destroyImmediately(&data->sceneObject());
    recordFrame();
    gfx::setPipelineAsset(nullptr);
    EXPECT_EQ(gfx::targetPool().outstanding(), 0);
    EXPECT_THAT(errors(), IsEmpty()) << "nothing was given back twice";
}

TEST_F(Targets, AfterTheGrabAnOverlayDrawsIntoItsOwnCopyAgain) {
    settings().m_pCameraSetting->m_OnMRT = true;
    settings().m_pCameraSetting->m_bCopyScreen = true;
    const auto main = camera();
    const auto gui = overlay(800);
    gui->m_bNeedCopyScreen = true;
    const auto water = support::makeObject("water", support::makeMaterial());
    water->renderingLayers = 2;
    water->sceneObject().addComponent<NeedGrabTexture>();
    frames(3);
    EXPECT_EQ(blits().inSample("Grab Texture").only().sourceName, "MRT_0 (GUI)  1422X800");
    EXPECT_THAT(draws().ofObject("water").each(&gfx::RecordedCall::targetName),
                testing::ElementsAre("MRT_0 (Main Camera)  1280X720", "MRT_0 (GUI)  1422X800"));
}

TEST_F(Targets, AMissingFloatFormatFallsBackToEightBitsAndNoneAtAllIsLoggedOnce) {
    const auto data = camera();
    settings().m_pCameraSetting->m_OnMRT = true;
    gpu.capabilities.unrenderable = {PixelFormat::R16G16B16A16_SFloat};
    frames(2);
    EXPECT_EQ(data->MRT_RenderTexture[0]->format(), PixelFormat::R8G8B8A8_UNorm);
    EXPECT_EQ(data->MRT_RenderTexture[1]->format(), PixelFormat::R8G8B8A8_UNorm);
    EXPECT_EQ(data->MRT_RenderTexture[2]->format(), PixelFormat::R8G8B8A8_UNorm);

    HandleRenderTextures fresh;
    gpu.capabilities.unrenderable = {PixelFormat::R16G16B16A16_SFloat, PixelFormat::R8G8B8A8_UNorm,
                                     PixelFormat::B8G8R8A8_UNorm};
    fresh.CheckFormatSupported();
    fresh.CheckFormatSupported();
    EXPECT_EQ(fresh.GetColorTargetFormat(), PixelFormat::R16G16B16A16_SFloat);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(Targets, TheBlackTextureIsClearedWhenTakenAndPassesThatDoNotRunPublishIt) {
    const auto reused = HandleRenderTextures::GetTemporaryRT("Old", 1, 1, 0, gfx::TargetFormat::Default);
    gfx::immediate::clear(reused, host::colors::red);
    gfx::targetPool().release(reused);
    const auto bound = host::makeAsset<gfx::RenderTarget>(4, 4);
    gfx::CommandBuffer bind;
    bind.bind(bound);
    gfx::immediate::execute(bind);

    gpu.calls.clear();
    const Ref<gfx::RenderTarget>& black = HandleRenderTextures::BlackTexture();
    EXPECT_EQ(black->name(), "Black Texture  1X1");
    const gfx::RecordedCall clear = clears().only();
    EXPECT_EQ(clear.target, black);
    EXPECT_EQ(clear.clearValue, host::colors::clear);
    EXPECT_EQ(gfx::immediate::boundTarget(), bound) << "what was bound stays bound";

    const auto data = camera();
    support::makeObject("prop", support::makeMaterial());
    frames(2);
    const gfx::RecordedCall draw = draws().ofObject("prop").only();
    for (const char* name : {"_ExtendDepthAndNormalsTexture", "KVP_MotionVectorRT", "_FaceRembrandtExtraShadow"})
        EXPECT_EQ(draw.getTexture(name), black) << name;
}

TEST_F(Targets, TheFinalCopyTakesAPendingCaptureAndRecordsAMissingImage) {
    const auto data = camera();
    int captures = 0;
    data->CaptureScreenTexture(0, host::colors::white, [&](const Ref<gfx::RenderTarget>&) { ++captures; });
    KorvaneAdditionalCameraData::UseOriginRTCameraNameMap()["kept"] = "Main Camera";
    frames(2);
    EXPECT_FALSE(data->FinalImage());
    EXPECT_EQ(captures, 0) << "stays pending without an image";
    KorvaneAdditionalCameraData::UseOriginRTCameraNameMap().clear();
    frames(2);
    EXPECT_EQ(data->FinalImage(), data->MRT_RenderTexture[0]);
    EXPECT_EQ(captures, 1);
}

class FrameSkipping : public Targets {
protected:
    FrameSkipping() { settings().m_FrameSkipData->m_nFrameSkip = 2; }

    FrameSkip& pipelineFrameSkip() {
        recordFrame();
        return pipeline()->cameraRenderer().m_pFrameSkip;
    }

    /// Whether the camera's object was drawn in each of the next frames.
    std::vector<int> drawnFrames(int count) {
        std::vector<int> drawn;
        for (int i = 0; i < count; ++i) {
            recordFrame();
            drawn.push_back(static_cast<int>(draws().ofObject("prop").size()));
        }
        return drawn;
    }
};

TEST_F(FrameSkipping, ChosenCamerasReplayTheirLastRenderedFrameAndOthersNeverSkip) {
    const auto main = camera();
    support::makeObject("prop", support::makeMaterial());
    // Frame 0 is the camera's first, which draws nothing but is saved; 1 and 2 replay it, 3 renders.
    EXPECT_THAT(drawnFrames(7), testing::ElementsAre(0, 0, 0, 1, 0, 0, 1));
    recordFrame();
    EXPECT_EQ(blits().withShader("Hidden/KVP/FrameSkipCopyBuffer").size(), 1u);

    const auto side = camera("Side");
    main->GetBelongCamera()->setEnabled(false);
    EXPECT_THAT(drawnFrames(5), testing::ElementsAre(0, 1, 1, 1, 1)) << "an unlisted camera never skips";
    settings().m_FrameSkipData->m_CameraNameList = {"Side"};
    // Listed at frame 13, it has nothing to replay until it saves at 15.
    EXPECT_THAT(drawnFrames(5), testing::ElementsAre(1, 1, 1, 0, 0));
}

TEST_F(FrameSkipping, TheLargestSkipRendersTheFirstFrameAndReplaysItEverAfter) {
    settings().m_FrameSkipData->m_nFrameSkip = std::numeric_limits<int>::max();
    camera();
    support::makeObject("prop", support::makeMaterial());
    EXPECT_THAT(drawnFrames(4), testing::ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(blits().withShader("Hidden/KVP/FrameSkipCopyBuffer").size(), 1u);
}

TEST_F(FrameSkipping, OnlyGameAndSceneViewCamerasSkip) {
    const auto main = camera();
    support::makeObject("prop", support::makeMaterial());
    for (const host::gfx::CameraType type :
         {host::gfx::CameraType::Preview, host::gfx::CameraType::VR, host::gfx::CameraType::Reflection}) {
        main->GetBelongCamera()->type = type;
        frames(1);
        EXPECT_THAT(drawnFrames(4), testing::ElementsAre(1, 1, 1, 1)) << static_cast<int>(type);
    }
    main->GetBelongCamera()->setEnabled(false);
    const auto view = camera("Unlisted view");
    view->GetBelongCamera()->type = host::gfx::CameraType::SceneView;
    frames(1);
    EXPECT_THAT(drawnFrames(6), testing::Contains(0)) << "a scene view skips without being listed";
}

TEST_F(FrameSkipping, ImagesOfDestroyedCamerasGoBackToThePool) {
    FrameSkip& skip = pipelineFrameSkip();
    const auto main = camera();
    frames(4);
    EXPECT_EQ(skip.savedCameraCount(), 1u);
    host::destroyImmediately(&main->sceneObject());
    const auto side = camera("Other");
    settings().m_FrameSkipData->m_CameraNameList = {"Other"};
    frames(3);
    EXPECT_EQ(skip.savedCameraCount(), 1u);
}

}  // namespace
}  // namespace ovix::render
