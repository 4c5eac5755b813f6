/*
 * Checks how the GUI's stage camera joins the pipeline and how its picture reaches the screen. The
 * helper first turns the registered stage camera into an overlay. DoCopy then keeps that camera's
 * image in GuiTexture, and CombineUIToMainCamera blits it together with the main image to the
 * screen target. Both steps depend on the compositing switch and on being given the right camera.
 */
#include "render/pipeline/copy_gui_to_camera_target.h"

#include "host/gfx/render_settings.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/pipeline/ui_helper.h"

namespace ovix::render {
namespace {

using Engine::util::UIHelper;
namespace gfx = host::gfx;

class GuiCompositing : public PipelineTest {
protected:
    host::Ref<gfx::Camera> stage = support::makeCamera("Stage");
    host::Ref<gfx::Camera> main = support::makeCamera();
    gfx::CommandBuffer buffer;
};

TEST_F(GuiCompositing, TheStageCameraBecomesAnOverlayOnlyOnceItExists) {
    // The stage camera object is there but not yet set in the render settings, so the helper logs
    // an error and leaves it without pipeline data.
    UIHelper::updatePipelineEnv(nullptr, true);
    EXPECT_THAT(errors(), testing::ElementsAre(testing::HasSubstr("can't find stage camera")));
    EXPECT_FALSE(stage->sceneObject().getComponent<KorvaneAdditionalCameraData>());

    gfx::renderSettings().stageCamera = stage;
    UIHelper::updatePipelineEnv2Camera(nullptr, nullptr, false);
    const auto data = stage->sceneObject().getComponent<KorvaneAdditionalCameraData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->m_nCameraRenderType, KorvaneAdditionalCameraData::CameraRenderType::Overlay);
    EXPECT_EQ(data->m_nMinResolution, 560u);
}

TEST_F(GuiCompositing, TheGuiCopyIsLaidOverTheMainCameraOnlyWhileCompositingIsOn) {
    gfx::renderSettings().stageCamera = stage;
    const auto image = host::makeAsset<gfx::RenderTarget>(64, 64);
    // Even the right camera copies nothing while the switch is off, and the combine reports false.
    CopyGuiToCameraTarget::DoCopy(context, buffer, *stage, settings());
    EXPECT_FALSE(CopyGuiToCameraTarget::GuiTexture) << "compositing is off";
    EXPECT_FALSE(CopyGuiToCameraTarget::CombineUIToMainCamera(context, buffer, image, main, settings()));

    settings().m_pBasicData->m_bUsingGui = true;
    CopyGuiToCameraTarget::DoCopy(context, buffer, *main, settings());
    EXPECT_FALSE(CopyGuiToCameraTarget::GuiTexture) << "only the stage camera is copied";
    CopyGuiToCameraTarget::DoCopy(context, buffer, *stage, settings());
    ASSERT_TRUE(CopyGuiToCameraTarget::GuiTexture);
    EXPECT_EQ(stage->depth, -100);
    EXPECT_EQ(CopyGuiToCameraTarget::GuiTexture->size(), host::Vec2Int(1280, 720));

    EXPECT_FALSE(CopyGuiToCameraTarget::CombineUIToMainCamera(context, buffer, image, stage, settings()));
    // Cleared so that the search below finds the composite blit alone.
    gpu.calls.clear();
    EXPECT_TRUE(CopyGuiToCameraTarget::CombineUIToMainCamera(context, buffer, image, main, settings()));
    const gfx::RecordedCall composite = blits().withShader("Hidden/KVP/CopyGuiToCameraTarget").only();
    EXPECT_EQ(composite.getTexture("_UITex"), CopyGuiToCameraTarget::GuiTexture);
    EXPECT_EQ(composite.source, image);
    EXPECT_EQ(composite.target, gfx::screenTarget());
    // GuiTexture is reached through the class, not the fixture, so it would stay on loan after
    // this test unless released here.
    CopyGuiToCameraTarget::Release();
    EXPECT_EQ(gfx::targetPool().outstanding(), 0);
}

}  // namespace
}  // namespace ovix::render
