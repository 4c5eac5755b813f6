#include "render/pipeline/korvane_additional_camera_data.h"

#include "render/pipeline/handle_render_textures.h"
#include "support/gfx_test.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::CameraType;
using host::gfx::RenderTarget;
namespace gfx = host::gfx;

class CameraData : public support::GfxTest {
protected:
    Ref<RenderTarget> pooled(int width, int height) {
        return HandleRenderTextures::GetTemporaryRT("Test", width, height, 0, gfx::TargetFormat::Default);
    }

    Ref<gfx::Camera> camera = support::makeCamera();
    Ref<KorvaneAdditionalCameraData> data = camera->sceneObject().addComponent<KorvaneAdditionalCameraData>();
};

TEST_F(CameraData, HoldsBackAFrameOnlyForAGameCameraWhoseSizeReallyChanged) {
    EXPECT_TRUE(data->IsResolutionChanged()) << "a new camera sits its first frame out";
    struct Case {
        CameraType type;
        host::Vec2 size;
        bool changed;
    };
    const Case cases[] = {
        {CameraType::Game, {640, 360}, true},        {CameraType::Game, {640.000001f, 360}, false},
        {CameraType::Game, {640, 361}, true},        {CameraType::Preview, {800, 600}, false},
        {CameraType::SceneView, {1024, 600}, false}, {CameraType::Game, {1024, 600}, false},
    };
    for (const Case& c : cases) {
        camera->type = c.type;
        data->setIsResolutionChanged(false);
        data->CheckResolutionChange(c.size);
        EXPECT_EQ(data->IsResolutionChanged(), c.changed) << c.size.x << " x " << c.size.y;
    }
}

TEST_F(CameraData, DepthSlotsAlternateAndMergeWithoutDoubleBuffering) {
    const Ref<RenderTarget> first = pooled(4, 4);
    const Ref<RenderTarget> second = pooled(4, 4);
    data->setRenderDepthRT(first);
    data->SwitchRenderDepthRT();
    data->setRenderDepthRT(second);
    EXPECT_EQ(data->RenderDepthRT(), second);
    EXPECT_EQ(data->LastRenderDepthRT(), first);
    data->ReleaseRT();
    EXPECT_EQ(gfx::targetPool().outstanding(), 0);
}

TEST_F(CameraData, AntiAliasingSequenceRestartsOnANewStepAndItsPairOutlivesTwoIdleFrames) {
    const Ref<RenderTarget> source = pooled(64, 32);
    gfx::CommandBuffer buffer;
    std::vector<int> indices;
    for (int i = 0; i < 5; ++i) indices.push_back(data->RunTAAHistoryRT(source, buffer, 2));
    EXPECT_EQ(indices, (std::vector{2, 4, 6, 0, 2}));
    EXPECT_EQ(data->RunTAAHistoryRT(source, buffer, 3), 3) << "a new step starts again";
    EXPECT_EQ(data->GetTAAHistoryRT_0()->name(), "Anti-aliasing TAA_0  64X32");
    const Ref<RenderTarget> history = data->GetTAAHistoryRT_1();
    data->SwitchTAART();
    EXPECT_EQ(data->GetTAAHistoryRT_0(), history);

    const int taken = gfx::targetPool().outstanding();
    data->DoAAClear();
    data->DoAAClear();
    EXPECT_EQ(gfx::targetPool().outstanding(), taken) << "skipped for two frames, the pair stays";
    data->DoAAClear();
    EXPECT_EQ(gfx::targetPool().outstanding(), taken - 2);
    EXPECT_FALSE(data->GetTAAHistoryRT_0());
    for (int i = 0; i < 10; ++i) data->DoAAClear();
    EXPECT_EQ(data->m_nTAAisActived, -1) << "the counter stops falling";
}

TEST_F(CameraData, ACaptureBlursByItsSizeAndMayAskForTheNextOneFromItsReceiver) {
    data->setRenderTexture(0, pooled(1024, 512), true);
    struct Case {
        float blur;
        std::size_t passes;
    };
    for (const Case c : {Case{1, 3}, Case{0.5f, 0}}) {
        std::vector<Ref<RenderTarget>> received;
        data->CaptureScreenTexture(c.blur, host::colors::red, [&](const Ref<RenderTarget>& capture) {
            received.push_back(capture);
            data->CaptureScreenTexture(0, host::colors::white,
                                       [&](const Ref<RenderTarget>& next) { received.push_back(next); });
        });
        gfx::CommandBuffer buffer;
        const int before = gfx::targetPool().outstanding();
        gpu.calls.clear();
        data->RunCaptureScreenTexture(data->MRT_RenderTexture[0], *data, buffer, context);
        data->RunCaptureScreenTexture(data->MRT_RenderTexture[0], *data, buffer, context);
        data->RunCaptureScreenTexture(data->MRT_RenderTexture[0], *data, buffer, context);

        EXPECT_EQ(received.size(), 2u) << "blur " << c.blur;
        EXPECT_EQ(blits().withPass(0).size(), c.passes) << "blur " << c.blur;
        const gfx::RecordedCall tint = blits().withPass(1).at(0);
        EXPECT_EQ(tint.getColor("m_Color"), host::colors::red);
        EXPECT_EQ(tint.targetName, "Capture Screen Texture(Main Camera)");
        EXPECT_EQ(received[0]->size(), host::Vec2Int(1024, 512));
        EXPECT_EQ(gfx::targetPool().outstanding(), before) << "the blur targets go back";
    }
}

TEST_F(CameraData, ReleaseGivesBackOnlyWhatThePipelineTookAndEmptiesEverySlot) {
    const auto own = host::makeAsset<RenderTarget>(8, 8);
    data->setRenderTexture(0, own, false);
    data->setRenderTexture(1, pooled(8, 8), true);
    data->setRenderDepthRT(pooled(8, 8), false);
    const Ref<RenderTarget> borrowed = data->RenderDepthRT();
    data->setMotionVectorRT(pooled(8, 8));
    gfx::CommandBuffer buffer;
    data->RunSSGIHistoryRT(data->MRT_RenderTexture[1], 8, 8);

    data->ReleaseRT();
    EXPECT_EQ(gfx::targetPool().outstanding(), 1) << "only the borrowed depth is still out";
    EXPECT_TRUE(gfx::targetPool().isOnLoan(borrowed));
    EXPECT_FALSE(gfx::targetPool().isOnLoan(own));
    for (const auto& slot : data->MRT_RenderTexture) EXPECT_FALSE(slot);
    EXPECT_FALSE(data->RenderDepthRT());
    EXPECT_FALSE(data->MotionVectorRT());
    EXPECT_FALSE(data->GetSSGIHistoryRT_0());
    data->ReleaseRT();
    EXPECT_TRUE(errors().empty()) << "nothing is given back twice";
}

}  // namespace
}  // namespace ovix::render
