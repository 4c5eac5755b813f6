#include "render/pipeline/korvane_pipeline.h"

#include "base/error.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/gfx/render_settings.h"
#include "render/effects/post_chain_fixture.h"
#include "render/pipeline/extend_depth_and_normal_obj.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/jitter_map_helper.h"
#include "render/pipeline/korvane_pipeline_update.h"
#include "render/pipeline/need_grab_texture.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/pipeline/planar_reflection.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::CallKind;
using host::gfx::ClearMode;
using testing::ElementsAre;
using testing::IsEmpty;
using Usage = KorvaneAdditionalCameraData::CameraUsageEnum;
using RenderType = KorvaneAdditionalCameraData::CameraRenderType;
namespace gfx = host::gfx;

class Frame : public PipelineTest {
protected:
    Ref<gfx::MeshRenderer> object(std::string name, std::initializer_list<std::string_view> tags = {""},
                                  const host::Vec3& position = {}) {
        return support::makeObject(std::move(name), support::makeMaterial(tags), position);
    }
};

TEST_F(Frame, ANewCameraSitsOutItsFirstFrameAndAResizeHoldsBackExactlyOne) {
    const auto data = camera();
    object("quad");
    std::vector<std::size_t> drawn;
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 2) host::screen().width = 1000;
        recordFrame();
        drawn.push_back(draws().ofObject("quad").size());
    }
    EXPECT_THAT(drawn, ElementsAre(0, 1, 0, 1, 1));
    EXPECT_EQ(draws().ofObject("quad").only().targetName, "MRT_0 (Main Camera)  1000X720");
    EXPECT_EQ(blits().inSample("Copy CameraTarget").size(), 1u) << "the post chain's copy runs every frame";
}

TEST_F(Frame, TargetSizesFollowTheScalesAndTheShorterSidesMinimum) {
    const auto data = camera();
    struct Case {
        float resolutionScale;
        host::Vec2 screenScale;
        unsigned minimum;
        const char* name;
    } cases[] = {
        {1, {1, 1}, 0, "MRT_0 (Main Camera)  1280X720"},
        {0.5f, {1, 1}, 0, "MRT_0 (Main Camera)  640X360"},
        {0.5f, {1, 1}, 560, "MRT_0 (Main Camera)  995X560"},
        {1, {0.5f, 1}, 0, "MRT_0 (Main Camera)  640X720"},
    };
    object("quad");
    for (const Case& c : cases) {
        settings().m_pBasicData->m_fResolutionScale = c.resolutionScale;
        KorvanePipeline::setScreenScaleValue(c.screenScale);
        data->m_nMinResolution = c.minimum;
        recordFrame();
        recordFrame();
        EXPECT_EQ(draws().ofObject("quad").only().targetName, c.name);
    }
    KorvanePipeline::SetScreenResolution(800, 600, false, true);
    EXPECT_EQ(KorvanePipeline::ScreenScaleValue(), host::Vec2(1, 1));
    EXPECT_EQ(host::screen().width, 800);
}

TEST_F(Frame, ClearFlagsClearByTheirBitsAndAnOverlayNeverClearsColour) {
    const auto base = camera();
    const auto overlay = camera("GUI", {0, 0, -10});
    overlay->m_nCameraRenderType = RenderType::Overlay;
    overlay->GetBelongCamera()->depth = 1;
    struct Case {
        ClearMode mode;
        bool depth, baseColor;
    } cases[] = {{ClearMode::Sky, true, false},
                 {ClearMode::SolidColor, true, true},
                 {ClearMode::DepthOnly, true, true},
                 {ClearMode::Nothing, false, false}};
    for (const Case& c : cases) {
        base->GetBelongCamera()->clearMode = overlay->GetBelongCamera()->clearMode = c.mode;
        recordFrame();
        recordFrame();
        const support::Calls cameraClears = clears().inSample("Camera Clear");
        const support::Calls baseClears = cameraClears.into("MRT_0 (Main Camera)");
        ASSERT_EQ(cameraClears.size(), c.depth ? 2u : 0u) << static_cast<int>(c.mode);
        if (!c.depth) continue;
        EXPECT_EQ(baseClears.size(), 2u) << "the overlay borrows the main target";
        EXPECT_TRUE(baseClears[0].clearsDepth);
        EXPECT_EQ(baseClears[0].clearsColor, c.baseColor) << static_cast<int>(c.mode);
        EXPECT_FALSE(baseClears[1].clearsColor) << "the overlay's";
    }
}

TEST_F(Frame, GeometryDrawsTheTagsInOrderWithTheSkyFirstAndTheOutlineOnlyWhileSwitchedOn) {
    const auto data = camera();
    object("props", {"OutlineForActor", "MotionVector", "OutlineForScene", "", "DepthOnly"});
    recordFrame();
    recordFrame();
    EXPECT_THAT(draws().ofObject("props").each(&gfx::RecordedCall::tag),
                ElementsAre("Untagged", "OutlineForActor", "OutlineForScene", "MotionVector"))
        << "the depth prepass covers only the alpha-tested queues";
    KorvanePipeline::m_OnCartoonOutLine = 0;
    recordFrame();
    EXPECT_THAT(draws().ofObject("props").each(&gfx::RecordedCall::tag),
                ElementsAre("Untagged", "OutlineForScene", "MotionVector"));

    const auto sky = support::makeMaterial();
    gfx::renderSettings().sky = sky;
    recordFrame();
    const support::Calls drawn = calls().where([](const auto& call) { return call.kind != CallKind::Clear; });
    EXPECT_EQ(drawn.ofKind(CallKind::Sky).size(), 1u);
    EXPECT_EQ(drawn.at(0).kind, CallKind::Sky);
}

TEST_F(Frame, CamerasOfTheExtraUsagesDrawNothingAndAReplacementDrawsItsPassesWithItsMaterial) {
    const auto data = camera();
    // Older and farther: the replacement keeps the camera's plain order, so it comes first.
    object("far", {"A"}, {0, 0, 20});
    object("prop", {"A", "B", "C", ""});
    for (const Usage usage : {Usage::ExtendDepthAndNormals, Usage::FaceRembrandtExtraShadow, Usage::MotionVector}) {
        data->setCameraUsage(usage);
        recordFrame();
        EXPECT_THAT(calls(), IsEmpty());
        EXPECT_TRUE(KorvanePipelineUpdate::RunningCameraDataMap().contains(data->GetBelongCamera()));
    }
    data->setCameraUsage(Usage::ReplacementShader);
    const std::vector<std::string> names{"B", "A"};
    data->SetReplacementShader(support::makeShader("Replacement"), names);
    recordFrame();
    EXPECT_THAT(draws().each(&gfx::RecordedCall::shader), ElementsAre("Replacement", "Replacement", "Replacement"))
        << "passes A and B select, the replacement draws";
    EXPECT_THAT(draws().objectNames(), ElementsAre("far", "prop", "prop"));
    data->SetReplacementShader(data->RenderAsReplacementShader()->m_pShader, {});
    recordFrame();
    EXPECT_THAT(draws(), IsEmpty());
}

TEST_F(Frame, FrameWideValuesAreSetAlsoWithoutCamerasAndTheOverlayCountsOneFrameLate) {
    runFrames(3, 0.25);
    const gfx::ShaderInputs& values = gfx::globals();
    const float t = host::clock().time();
    EXPECT_EQ(values.getVector("_Time"), host::Vec4(t * 0.05f, t, 2 * t, 3 * t));
    EXPECT_EQ(values.getVector("engine_DeltaTime").x, 0.25f);
    EXPECT_EQ(values.getVector("_TimeParameters"), host::Vec4(t, std::sin(t), std::cos(t), 0));
    EXPECT_EQ(values.getVector("g_fCameraCloseRangeDiscardPixelData"), host::Vec4(0.8f, 0.5f, 0, 0));

    const auto overlay = camera("GUI");
    overlay->m_nCameraRenderType = RenderType::Overlay;
    recordFrame();
    EXPECT_EQ(KorvaneAdditionalCameraData::HasOverlayCamera(), 2);
    overlay->GetBelongCamera()->setEnabled(false);
    std::vector<int> counts;
    for (int i = 0; i < 5; ++i) {
        recordFrame();
        counts.push_back(KorvaneAdditionalCameraData::HasOverlayCamera());
    }
    EXPECT_THAT(counts, ElementsAre(1, 0, -1, -1, -1)) << "once a frame, and no lower than -1";
}

TEST_F(Frame, ARecreatedPipelineLeavesOneUpdaterAndTheRunningCamerasExpire) {
    const auto data = camera();
    recordFrame();
    gfx::setPipelineAsset(asset);
    recordFrame();
    const auto overlay = camera("GUI");
    overlay->m_nCameraRenderType = RenderType::Overlay;
    recordFrame();
    overlay->GetBelongCamera()->setEnabled(false);
    recordFrame();
    EXPECT_EQ(KorvaneAdditionalCameraData::HasOverlayCamera(), 1) << "a second updater would count twice";

    data->GetBelongCamera()->setEnabled(false);
    const auto& running = KorvanePipelineUpdate::RunningCameraDataMap();
    std::vector<bool> present;
    for (int i = 0; i < 4; ++i) {
        runFrames(1, 0.04);
        present.push_back(running.contains(data->GetBelongCamera()));
    }
    EXPECT_THAT(present, ElementsAre(true, true, true, false)) << "it leaves on the update after its 0.1 s ran out";
}

TEST_F(Frame, TheGrabSplitsTheGeometryByRenderingLayerOnlyWhileItsRequesterIsInView) {
    settings().m_pCameraSetting->m_bCopyScreen = true;
    settings().m_pCameraSetting->m_fCopyScreenScale = 0.5f;
    const auto data = camera();
    data->m_bNeedCopyScreen = true;
    object("scene", {""}, {-1, 0, 0});
    const auto water = object("water", {""}, {1, 0, 0});
    water->renderingLayers = 2;
    water->sceneObject().addComponent<NeedGrabTexture>();
    recordFrame();
    recordFrame();
    recordFrame();
    const support::Calls grab = blits().inSample("Grab Texture");
    ASSERT_EQ(grab.size(), 1u);
    EXPECT_EQ(grab.only().targetName, "GrabTexture  640X360");
    EXPECT_EQ(grab.only().sourceName, "MRT_0 (Main Camera)  1280X720");
    EXPECT_TRUE(gfx::globals().hasKeyword("OnGrabTexture"));
    const support::Calls drawn = calls().where([](const auto& call) {
        return call.objectName == "scene" || call.objectName == "water" || call.targetName.starts_with("GrabTexture");
    });
    EXPECT_THAT(drawn.each(&gfx::RecordedCall::targetName),
                ElementsAre("MRT_0 (Main Camera)  1280X720", "GrabTexture  640X360", "MRT_0 (Main Camera)  1280X720"));
    EXPECT_EQ(drawn.at(2).objectName, "water");
    EXPECT_EQ(drawn.at(2).getTexture("KVP_GrabTexture"), grab.only().target);

    water->transform().setPosition({0, 0, -50});
    recordFrame();
    EXPECT_THAT(blits().inSample("Grab Texture"), IsEmpty()) << "out of view";
    EXPECT_EQ(draws().ofObject("scene").size(), 1u);
}

}  // namespace
}  // namespace ovix::render

namespace ovix::render {
namespace {

TEST_F(Frame, TheDitherTextureHoldsTheOrderedIndicesBottomRowFirst) {
    recordFrame();
    const auto dither = JitterMapHelper::Instance().JitterMap(JitterMapHelper::JitterType::Normal_1);
    const auto texels = dither.as<host::gfx::PixelTexture>();
    ASSERT_TRUE(texels);
    EXPECT_EQ(texels->filter, host::gfx::Filter::Point);
    EXPECT_EQ(texels->texels()[0].a, 0);
    EXPECT_EQ(texels->texels()[15].a, 79) << "column 3, row 3";
    EXPECT_EQ(texels->texels()[1].a, 127);
    EXPECT_EQ(JitterMapHelper::GetDitherColor(15), (host::Color32{239, 239, 239, 239}));
    EXPECT_EQ(JitterMapHelper::GetDitherColor(17), (host::Color32{14, 14, 14, 14})) << "270, kept in its low 8 bits";
}

}  // namespace
}  // namespace ovix::render

namespace ovix::render {
namespace {

TEST_F(Frame, AReflectionDrawsMirroredIntoItsRecordsOwnTargets) {
    recordFrame();
    const auto mirror = camera("Reflection Camera");
    mirror->setCameraUsage(Usage::Reflection);
    object("prop");
    PlanarReflection::DataForCamera record{.m_vecSize = {256, 128}};
    std::vector<int> outstanding;
    for (int i = 0; i < 2; ++i) {
        gpu.calls.clear();
        pipeline()->cameraRenderer().RenderReflectionObjs(context, *mirror, settings(), record);
        outstanding.push_back(gfx::targetPool().outstanding());
        EXPECT_FALSE(gfx::invertedCulling());
        const gfx::RecordedCall draw = draws().ofObject("prop").only();
        EXPECT_TRUE(draw.flipsWinding);
        EXPECT_EQ(draw.targetName, "PlanarReflection  256X128");
        EXPECT_EQ(draw.depth, record.m_DepthTexture);
    }
    EXPECT_EQ(record.m_DepthTexture->name(), "PlanarReflection_Depth  256X128");
    EXPECT_EQ(outstanding[1], outstanding[0]) << "the first pair went back on the second render";
}

TEST_F(Frame, AReflectionThatMakesNoExtendTargetPublishesBlackForIt) {
    recordFrame();
    const auto mirror = camera("Reflection Camera");
    mirror->setCameraUsage(Usage::Reflection);
    mirror->GetBelongCamera()->type = gfx::CameraType::Reflection;
    settings().m_pBasicData->m_OnExtendDepthAndNormals = true;
    const auto prop = object("prop");
    const Ref<gfx::Renderer> renderers[] = {prop};
    prop->sceneObject().addComponent<ExtendDepthAndNormalObj>()->AddDataToList(renderers);
    PlanarReflection::DataForCamera record{.m_vecSize = {256, 128}};
    gpu.calls.clear();
    pipeline()->cameraRenderer().RenderReflectionObjs(context, *mirror, settings(), record);
    ASSERT_FALSE(mirror->ExtendDepthAndNormals()) << "a reflection runs no pass of its own";
    EXPECT_EQ(draws().ofObject("prop").only().getTexture("_ExtendDepthAndNormalsTexture"),
              HandleRenderTextures::BlackTexture());
}

}  // namespace
}  // namespace ovix::render

namespace ovix::render {
namespace {

class Sizes : public Frame {
protected:
    Sizes() {
        settings().m_pCameraSetting->m_bCopyScreen = true;
        data->m_bNeedCopyScreen = true;
        object("scene");
        const auto water = object("water", {""}, {1, 0, 0});
        water->renderingLayers = 2;
        water->sceneObject().addComponent<NeedGrabTexture>();
    }

    /// The names of the camera's colour target and of its grab, on the second frame of these settings.
    std::pair<std::string, std::string> targets(float resolutionScale, unsigned minimum, float copyScale) {
        settings().m_pBasicData->m_fResolutionScale = resolutionScale;
        data->m_nMinResolution = minimum;
        settings().m_pCameraSetting->m_fCopyScreenScale = copyScale;
        recordFrame();
        recordFrame();
        const support::Calls scene = draws().ofObject("scene");
        const support::Calls grab = blits().inSample("Grab Texture");
        return {scene.empty() ? "no draw" : scene.only().targetName, grab.empty() ? "no grab" : grab.only().targetName};
    }

    Ref<KorvaneAdditionalCameraData> data = camera();
};

TEST_F(Sizes, AuthoredFactorsThatOverreachTheDeviceAreClampedToItsLargestSideAndTheCameraStillDraws) {
    using Names = std::pair<std::string, std::string>;
    EXPECT_EQ(targets(20, 0, 1), Names("MRT_0 (Main Camera)  16384X14400", "GrabTexture  16384X14400"));
    EXPECT_EQ(targets(1, 20000, 1), Names("MRT_0 (Main Camera)  16384X16384", "GrabTexture  16384X16384"));
    EXPECT_EQ(targets(1, 0, 30), Names("MRT_0 (Main Camera)  1280X720", "GrabTexture  16384X16384"));
    EXPECT_EQ(targets(0.0001f, 0, 0.001f), Names("MRT_0 (Main Camera)  1X1", "GrabTexture  1X1")) << "never 0";

    // A device of smaller textures sets the limit.
    gpu.capabilities.maxTextureSize = 4096;
    EXPECT_EQ(targets(20, 0, 0.5f), Names("MRT_0 (Main Camera)  4096X4096", "GrabTexture  2048X2048"));
    PlanarReflection::DataForCamera record{.m_vecSize = {40000, 128}};
    const auto mirror = camera("Reflection Camera");
    mirror->setCameraUsage(Usage::Reflection);
    recordFrame();
    pipeline()->cameraRenderer().RenderReflectionObjs(context, *mirror, settings(), record);
    EXPECT_EQ(record.m_ColorTexture->name(), "PlanarReflection  4096X128");
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(Frame, ACameraThatThrowsIsLoggedClosesItsSampleAndTheFramesOtherCamerasStillDraw) {
    const auto main = camera();
    const auto side = camera("Side");
    side->GetBelongCamera()->depth = 1;
    object("quad");
    recordFrame();
    // The capture's receiver runs inside the main camera's render, on its final copy.
    main->CaptureScreenTexture(0, host::colors::white,
                               [](const Ref<gfx::RenderTarget>&) { throw base::InvalidOperationError("receiver"); });
    recordFrame();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors().front(), testing::HasSubstr("receiver"));
    const support::Calls drawn = draws().ofObject("quad");
    ASSERT_EQ(drawn.size(), 2u) << "the camera after it draws, and the one that threw had drawn before its copy";
    EXPECT_EQ(drawn.at(1).targetName, "MRT_0 (Side)  1280X720");
    clearLog();

    recordFrame();
    for (const gfx::RecordedCall& draw : draws().ofObject("quad"))
        EXPECT_THAT(draw.samples, ElementsAre("Korvane Render Camera")) << "no sample was left open";
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(Frame, ACaptureReceiverThatThrowsStillGivesItsBlurTargetsBack) {
    const auto main = camera();
    object("quad");
    recordFrame();
    recordFrame();
    const int lent = gfx::targetPool().outstanding();
    for (int capture = 0; capture < 3; ++capture) {
        main->CaptureScreenTexture(3, host::colors::white, [](const Ref<gfx::RenderTarget>&) {
            throw base::InvalidOperationError("receiver");
        });
        recordFrame();
        // Blur 3 on 1280 x 720: 3 x (1280 / 512 + 1) steps, each into a target of its own.
        EXPECT_EQ(blits().withShader("Hidden/KVP/HandleCaptureScreenTexture").withPass(0).size(), 10u);
        EXPECT_EQ(gfx::targetPool().outstanding(), lent) << "after capture " << capture;
    }
    EXPECT_EQ(errors().size(), 3u);
}

/// Throws when asked for its shape while `armed`. On a layer that the camera leaves out, only the shadow pass asks.
class Treacherous final : public gfx::Renderer {
public:
    static inline bool armed = false;
    gfx::Mesh* drawnMesh() const override {
        if (armed) throw base::InvalidOperationError("treacherous");
        return nullptr;
    }
};

/// A main camera with a post profile of its own that runs bloom, a shadowed light and a box.
class Steps : public PostChainTest {
protected:
    Steps() {
        support::makeLight(gfx::LightType::Directional)->castsShadows = true;
        support::makeObject("box", support::makeMaterial({"", "CastShadow"}));
        const auto hidden = host::SceneObject::create("treacherous");
        hidden->setLayer(5);
        hidden->addComponent<Treacherous>();
        main->GetBelongCamera()->cullingMask = ~(1u << 5);
        // The chain runs for the anti-aliasing's name alone, so that the manager makes no profile of its own, whose
        // effects would make their materials at once.
        antiAliasing(AntiAliasing::FXAAQuality::OFF);
        const auto own = host::SceneObject::create("own")->addComponent<PostProcess>();
        manager->m_AllPostProcessList.push_back(own);
        main->m_strPostPocessName = "own";
        bloom = &own->m_pPostProcessData->m_pBloomEffect;
        recordFrame();
    }

    /// The device's, outermost first.
    std::vector<std::string> openSamples() const {
        std::vector<std::string> names;
        for (const gfx::SampleName sample : gpu.openSamples()) names.push_back(sample.toText());
        return names;
    }

    /// Renders three frames that throw while `arm(true)` holds and one after `arm(false)`, and checks each.
    void throwsThenHeals(const std::function<void(bool)>& arm) {
        arm(true);
        for (int frame = 0; frame < 3; ++frame) {
            recordFrame();
            EXPECT_THAT(openSamples(), IsEmpty()) << "after throwing frame " << frame;
        }
        EXPECT_EQ(errors().size(), 3u);
        clearLog();
        arm(false);
        recordFrame();
        EXPECT_THAT(openSamples(), IsEmpty());
        EXPECT_THAT(draws().ofObject("box").only().samples, ElementsAre("Korvane Render Camera"));
        EXPECT_THAT(shadowDraws().ofObject("box").only().samples,
                    ElementsAre("Korvane Render Camera", "Korvane Shadows"));
        EXPECT_THAT(blits().inSample("Bloom").at(0).samples, ElementsAre("Korvane Render Camera", "Bloom"));
        EXPECT_THAT(blits().inSample("Copy CameraTarget").only().samples,
                    ElementsAre("Korvane Render Camera", "Copy CameraTarget"));
        EXPECT_THAT(errors(), IsEmpty());
    }

    BloomEffect* bloom = nullptr;
};

TEST_F(Steps, AStepThatThrowsClosesItsSamplesAndTheFramesAfterItHeal) {
    {
        SCOPED_TRACE("an effect whose shader is missing when it makes its material, on its first run");
        bloom->m_bIsActive = true;
        throwsThenHeals([&](bool on) { gpu.capabilities.inventsShaders = !on; });
    }
    {
        SCOPED_TRACE("the shadows");
        throwsThenHeals([](bool on) { Treacherous::armed = on; });
    }
}

}  // namespace
}  // namespace ovix::render
