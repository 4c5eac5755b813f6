/*
 * Drives the three extra camera passes, for the face shadow, object motion, and extended depth and
 * normals, and inspects the draws they record. Components on an actor register its renderers, the
 * passes draw them into their own targets, and a stopped pass must clear its keyword and return
 * its target. The first tests call the passes directly on a renderer; the last records whole
 * pipeline frames to check what remains on loan after the camera is destroyed.
 */
#include "host/app/application.h"
#include "render/pipeline/camera_renderer.h"
#include "render/pipeline/extend_depth_and_normal_obj.h"
#include "render/pipeline/face_rembrandt_extra_shadow_obj.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/kv_pipeline_settings.h"
#include "render/pipeline/lighting_fixture.h"
#include "render/pipeline/motion_vector_object.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/types.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::RecordedCall;
using namespace support;
using namespace testing;

// Calls the passes without the rest of the frame. The camera's far plane is set to 1000, well away
// from the values the passes use, so a missed restore shows up.
class ExtraPasses : public GfxTest {
protected:
    ExtraPasses() {
        registerTypes();
        makeShader("Hidden/KVP/FaceRembrandtExtraShadow", {"FaceRembrandtExtraShadow"});
        makeShader("Hidden/KVP/ExtendDepthAndNormals", {"ExtendDepthAndNormals"});
        makeShader("Hidden/KVP/MotionVectorNewObj", {"Untagged"});
        camera->farPlane = 1000;
    }

    // The actor's shader has both motion tags, which the motion pass needs once it stops using the
    // override shader.
    Ref<host::gfx::MeshRenderer> makeActor(const std::string& name, const host::Vec3& position = {}) {
        const auto shader = makeShader("Korvane/CartoonActor", {"ForwardBase", "MotionV_Outline", "MotionV"});
        return makeObject(name, host::makeAsset<host::gfx::Material>(shader), position);
    }

    // Adds the component to the renderer's own object and hands it that one renderer. The
    // component is returned so that a test can switch it off later.
    template <class Component>
    Ref<Component> take(const Ref<host::gfx::MeshRenderer>& renderer) {
        const auto component = renderer->sceneObject().addComponent<Component>();
        const Ref<host::gfx::Renderer> renderers[] = {renderer};
        component->AddDataToList(renderers);
        return component;
    }

    /// Runs the three passes as the frame loop does, and answers what they drew.
    Calls runPasses() {
        // Drops the draws of earlier runs, so the result holds this run alone.
        gpu.calls.clear();
        renderer.RembrandtExtraShadowCamera(context, *cameraData, *settings);
        renderer.RenderMotionVectorCamera(context, *cameraData, *settings);
        renderer.ExtendDepthAndNormalsCamera(context, *cameraData, *settings);
        context.submit();
        return draws();
    }

    // Reads the far plane that was bound when the draw was made. The camera itself can't tell, as
    // its value has been restored by then.
    static float farPlaneOf(const RecordedCall& call) { return call.getVector(host::gfx::builtin::cameraDepth).y; }

    Ref<host::gfx::Camera> camera = makeCamera();
    Ref<KorvaneAdditionalCameraData> cameraData = camera->sceneObject().addComponent<KorvaneAdditionalCameraData>();
    std::shared_ptr<KVPipelineSettings> settings = KVPipelineSettings::withDefaults();
    CameraRenderer renderer;
};

TEST_F(ExtraPasses, EachPassDrawsItsCopiesUnderItsOwnFarPlaneAndRestoresTheCamera) {
    // The depth and normals pass is switched on both in the pipeline settings and on the camera.
    settings->m_pBasicData->m_OnExtendDepthAndNormals = true;
    cameraData->m_OnExtendDepthAndNormals = true;
    const auto actor = makeActor("actor");
    take<FaceRembrandtExtraShadowObj>(actor);
    take<ExtendDepthAndNormalObj>(actor);

    const Calls drawn = runPasses();
    const RecordedCall face = drawn.tagged("FaceRembrandtExtraShadow").only();
    EXPECT_EQ(face.objectName, "KVP_FaceRembrandtExtraData_actor");
    EXPECT_EQ(farPlaneOf(face), 10);
    EXPECT_THAT(face.targetName, StartsWith("RembrandtExtraShadow"));
    const RecordedCall depth = drawn.tagged("ExtendDepthAndNormals").only();
    EXPECT_EQ(depth.objectName, "KVP_ExtendDepthAndNormalObj_actor");
    EXPECT_EQ(farPlaneOf(depth), 20);
    EXPECT_THAT(depth.targetName, StartsWith("ExtendDepthAndNormals"));
    EXPECT_TRUE(depth.hasKeyword("KVP_OnExtendDepthAndNormals"));
    EXPECT_TRUE(face.hasKeyword("OnFaceRembrandtExtraShadow"));
    EXPECT_EQ(camera->farPlane, 1000);
    // One copy for each of the two components. They must be inactive again after the passes, or
    // they would be drawn as ordinary objects.
    EXPECT_EQ(actor->transform().childCount(), 2);
    for (const auto& copy : actor->transform().children()) EXPECT_FALSE(copy->sceneObject().activeSelf());

    // A camera that cannot be culled draws nothing, and still gets its far plane back.
    camera->pixelSizeOverride = host::Vec2Int(0, 0);
    EXPECT_THAT(runPasses(), IsEmpty());
    EXPECT_EQ(camera->farPlane, 1000);
    for (const auto& copy : actor->transform().children()) EXPECT_FALSE(copy->sceneObject().activeSelf());
}

TEST_F(ExtraPasses, AStoppedPassSwitchesItsKeywordOffAndGivesItsTargetBack) {
    settings->m_pBasicData->m_OnExtendDepthAndNormals = true;
    cameraData->m_OnExtendDepthAndNormals = true;
    const auto actor = makeActor("actor");
    const auto face = take<FaceRembrandtExtraShadowObj>(actor);
    take<ExtendDepthAndNormalObj>(actor);
    runPasses();
    // Counted while both passes hold their targets, so the later checks can expect exactly two
    // fewer.
    const int taken = host::gfx::targetPool().outstanding();
    ASSERT_TRUE(renderer.m_pHandleRenderTextures.rembrandtExtraShadow());
    ASSERT_TRUE(cameraData->ExtendDepthAndNormals());

    // The passes are stopped in different ways: the face pass loses its only object, while the
    // depth pass is switched off on the camera with its object still registered.
    face->setEnabled(false);
    cameraData->m_OnExtendDepthAndNormals = false;
    EXPECT_THAT(runPasses(), IsEmpty());
    EXPECT_FALSE(host::gfx::globals().hasKeyword("OnFaceRembrandtExtraShadow"));
    EXPECT_FALSE(host::gfx::globals().hasKeyword("KVP_OnExtendDepthAndNormals"));
    EXPECT_FALSE(renderer.m_pHandleRenderTextures.rembrandtExtraShadow());
    EXPECT_FALSE(cameraData->ExtendDepthAndNormals());
    EXPECT_EQ(host::gfx::targetPool().outstanding(), taken - 2);
    // A second idle run must not release the same targets again, which would upset the pool's
    // count.
    runPasses();
    EXPECT_EQ(host::gfx::targetPool().outstanding(), taken - 2) << "released once";

    // Switching the component back on is enough for the pass to take a new target and draw again.
    face->setEnabled(true);
    EXPECT_EQ(runPasses().tagged("FaceRembrandtExtraShadow").size(), 1u);
    EXPECT_TRUE(renderer.m_pHandleRenderTextures.rembrandtExtraShadow());
}

TEST_F(ExtraPasses, MovedObjectsDrawMotionWithTheOverrideUntilTheirSecondUpdate) {
    cameraData->m_bEnablePostFX = true;
    const auto moving = makeActor("moving");
    const auto still = makeActor("still", {2, 0, 0});
    take<MotionVectorObject>(moving);
    take<MotionVectorObject>(still);
    // Moves one actor by 0.1, lets the manager compare positions, then runs the passes. The update
    // has to come between the two, as it decides what counts as moved.
    const auto frame = [&] {
        moving->transform().setPosition(moving->transform().position() + host::Vec3(0.1f, 0, 0));
        MotionVectorObjsManager::DoUpdate();
        return runPasses();
    };

    // After one update the moved actor is drawn with the override shader; the still one is not
    // drawn at all.
    const Calls first = frame();
    EXPECT_THAT(first.objectNames(), ElementsAre("moving"));
    EXPECT_EQ(first.only().shader, "Hidden/KVP/MotionVectorNewObj");
    EXPECT_THAT(first.only().targetName, StartsWith("MotionVector"));
    EXPECT_TRUE(includes(first.only().perObject, host::gfx::PerObject::Motion));

    const Calls second = frame();
    // From the second update on, the actor's own shader draws it twice, the outline first. The
    // still actor remains left out.
    EXPECT_THAT(second.objectNames(), ElementsAre("moving", "moving"));
    EXPECT_THAT(second.each(&RecordedCall::tag), ElementsAre("MotionV_Outline", "MotionV"));
    EXPECT_EQ(second.at(0).shader, "Korvane/CartoonActor");
    // The pass changes the layer mask to pick out moving renderers, so a mask left behind would
    // affect later draws.
    EXPECT_EQ(moving->renderingLayers, 1u) << "the mask comes back after the pass";

    cameraData->m_bEnablePostFX = false;
    EXPECT_THAT(frame(), IsEmpty()) << "a game camera without post effects runs no motion pass";
}

using ExtraPassTargets = PipelineTest;

TEST_F(ExtraPassTargets, ADestroyedCameraGivesEveryTargetBackAndOnlyThePipelinesBlackStandInStays) {
    registerTypes();
    host::screen() = {1280, 720};
    settings().m_pBasicData->m_OnExtendDepthAndNormals = true;
    const auto actor =
        makeObject("actor", host::makeAsset<host::gfx::Material>(makeShader("Korvane/CartoonActor", {"MotionV"})));
    const Ref<host::gfx::Renderer> renderers[] = {actor};
    actor->sceneObject().addComponent<MotionVectorObject>()->AddDataToList(renderers);
    actor->sceneObject().addComponent<ExtendDepthAndNormalObj>()->AddDataToList(renderers);
    const auto data = camera();
    data->m_bEnablePostFX = data->m_OnExtendDepthAndNormals = true;
    // The actor stands at 0, 0.1 and 0.2 in turn, so there is motion to draw and the camera takes
    // its motion target.
    for (int frame = 0; frame < 3; ++frame) {
        actor->transform().setPosition({0.1f * static_cast<float>(frame), 0, 0});
        recordFrame();
    }
    ASSERT_TRUE(data->MotionVectorRT());
    ASSERT_TRUE(data->ExtendDepthAndNormals());
    // Makes sure that enough targets are out before the camera goes; otherwise the drop to one
    // would prove little.
    ASSERT_GT(host::gfx::targetPool().outstanding(), 3);

    host::destroyImmediately(&data->sceneObject());
    recordFrame();
    // The 1 x 1 black texture that stands in for missing targets belongs to the pipeline, not to the camera.
    EXPECT_EQ(host::gfx::targetPool().outstanding(), 1);
    // Asking for the black texture could itself take one from the pool, so the count is checked
    // again afterwards.
    EXPECT_TRUE(host::gfx::targetPool().isOnLoan(HandleRenderTextures::BlackTexture()));
    EXPECT_EQ(host::gfx::targetPool().outstanding(), 1) << "the black texture was the one on loan, not a new one";
    // Removing the pipeline asset ends the pipeline, and with it the last loan.
    host::gfx::setPipelineAsset(nullptr);
    EXPECT_EQ(host::gfx::targetPool().outstanding(), 0);
    EXPECT_THAT(errors(), IsEmpty());
}

}  // namespace
}  // namespace ovix::render
