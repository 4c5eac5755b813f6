#include "base/files.h"
#include "host/gfx/render_settings.h"
#include "render/pipeline/jitter_map_helper.h"
#include "render/pipeline/need_grab_texture.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/pipeline/shadow_settings.h"
#include "render/types.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Vec3;
using support::IsColor;
using support::Picture;
namespace gfx = host::gfx;

#define OBJECT_VERTEX_STAGE                                 \
    "@vertex\n"                                             \
    "layout(location = 0) in vec3 position;\n"              \
    "uniform mat4 hostViewProjection, hostObjectToWorld;\n" \
    "void main() { gl_Position = hostViewProjection * hostObjectToWorld * vec4(position, 1.0); }\n"

constexpr const char* unlitShader =
    "@shader Test/Unlit\n@property _Color 1 1 1 1\n@pass\n" OBJECT_VERTEX_STAGE R"(@fragment
uniform vec4 _Color;
out vec4 color;
void main() { color = _Color; }
)";

// Shows the grab with its channels turned round, so that what it sampled can be told from what lies behind it.
constexpr const char* grabShader = "@shader Test/Grab\n@queue 3000\n@pass\n" OBJECT_VERTEX_STAGE R"(@fragment
uniform sampler2D KVP_GrabTexture;
uniform vec4 KVP_CurrentCameraResolution;
out vec4 color;
void main() { color = vec4(texture(KVP_GrabTexture, gl_FragCoord.xy / KVP_CurrentCameraResolution.xy).gbr, 1.0); }
)";

class GlesFrame : public GlesPipelineTest {
protected:
    GlesFrame() {
        base::writeFile(builtinFolder() / "shaders/Test/Unlit.shader", unlitShader);
        base::writeFile(builtinFolder() / "shaders/Test/Grab.shader", grabShader);
    }

    Ref<gfx::Material> material(const char* shader, const host::Color& color = host::colors::white) {
        auto made = host::makeAsset<gfx::Material>(gfx::Shader::find(shader));
        made->setColor("_Color", color);
        return made;
    }

    Ref<gfx::MeshRenderer> quad(const char* name, const host::Color& color, const Vec3& position, float size = 4) {
        const auto made = support::makeObject(name, material("Test/Unlit", color), position, gfx::Primitive::Quad);
        made->transform().setLocalScale(Vec3(size));
        return made;
    }

    Ref<gfx::MeshRenderer> lit(const char* name, gfx::Primitive shape, const Vec3& position, const Vec3& scale) {
        const auto made = support::makeObject(name, material("Korvane/SceneProps"), position, shape);
        made->transform().setLocalScale(scale);
        return made;
    }

    /// Looks straight down on the ground from above.
    Ref<KorvaneAdditionalCameraData> topCamera() {
        const auto data = camera("Main Camera", {0, 8, 0});
        data->transform().setEulerAngles({90, 0, 0});
        data->GetBelongCamera()->clearMode = gfx::ClearMode::SolidColor;
        data->GetBelongCamera()->background = host::colors::black;
        data->GetBelongCamera()->farPlane = 20;  // A tight shadow distance.
        return data;
    }

    static float brightness(const host::Color& color) { return color.r + color.g + color.b; }
};

TEST_F(GlesFrame, ANewCameraShowsItsSceneFromItsSecondFrame) {
    const auto data = camera();
    data->GetBelongCamera()->clearMode = gfx::ClearMode::SolidColor;
    quad("quad", host::colors::red, {0, 0, 0});
    runFrames(1);
    EXPECT_THAT(Picture().center(), IsColor(host::colors::black));
    runFrames(1);
    EXPECT_THAT(Picture().center(), IsColor(host::colors::red));
}

TEST_F(GlesFrame, ShadowsFallBehindTheirBlockersForEachKindOfLight) {
    const auto data = topCamera();
    lit("ground", gfx::Primitive::Plane, {}, Vec3(3));
    gfx::renderSettings().ambient = host::Color(0.1f, 0.1f, 0.1f);
    struct Case {
        const char* name;
        gfx::LightType type;
        Vec3 light, aim, blocker, shadowed, open;
        int cascades = 1;  ///< With three, the ground lies beyond the first.
    } cases[] = {
        // The sun falls along (0, -0.866, 0.5).
        {"sun",
         gfx::LightType::Directional,
         {0, 10, 0},
         {0, -0.866f, 0.5f},
         {0, 1.5f, 0},
         {0, 0, 0.87f},
         {2, 0, 0.87f}},
        {"sun, three cascades",
         gfx::LightType::Directional,
         {0, 10, 0},
         {0, -0.866f, 0.5f},
         {0, 1.5f, 0},
         {0, 0, 0.87f},
         {2, 0, 0.87f},
         3},
        {"spot", gfx::LightType::Spot, {-2, 3, 0}, {1, -1, 0}, {-0.5f, 1.5f, 0}, {1, 0, 0}, {1, 0, 1.2f}},
        // The point light's faces that look at the ground: +x, -x, +z, -z and -y.
        {"point +x", gfx::LightType::Point, {0, 2, 0}, {0, -1, 0}, {1.5f, 1, 0}, {3, 0, 0}, {3, 0, 1.5f}},
        {"point -x", gfx::LightType::Point, {0, 2, 0}, {0, -1, 0}, {-1.5f, 1, 0}, {-3, 0, 0}, {-3, 0, 1.5f}},
        {"point +z", gfx::LightType::Point, {0, 2, 0}, {0, -1, 0}, {0, 1, 1.5f}, {0, 0, 3}, {1.5f, 0, 3}},
        {"point -z", gfx::LightType::Point, {0, 2, 0}, {0, -1, 0}, {0, 1, -1.5f}, {0, 0, -3}, {1.5f, 0, -3}},
        {"point -y", gfx::LightType::Point, {0, 2, 0}, {0, -1, 0}, {0.5f, 1, 0.5f}, {1, 0, 1}, {-1, 0, 1}},
    };
    settings().m_pShadowSettings->m_vecCascadeRatios = {0.15f, 0.4f, 0.7f};
    for (const Case& c : cases) {
        settings().m_pShadowSettings->m_nCascadeCount = c.cascades;
        const auto light = support::makeLight(c.type, c.light, c.aim);
        light->castsShadows = true;
        light->range = 12;
        light->outerAngle = 80;
        light->innerAngle = 60;
        const auto blocker = lit("blocker", gfx::Primitive::Cube, c.blocker, Vec3(0.5f));
        runFrames(3);
        const Picture picture;
        const gfx::Camera& view = *data->GetBelongCamera();
        const float shadowed = brightness(picture.at(view, c.shadowed));
        const float open = brightness(picture.at(view, c.open));
        EXPECT_GT(open, 0.6f) << c.name;
        EXPECT_LT(shadowed, open * 0.5f) << c.name;
        host::destroyImmediately(&light->sceneObject());
        host::destroyImmediately(&blocker->sceneObject());
    }
}

TEST_F(GlesFrame, ASceneOfTheSamplesAssetsIsLitByItsSunThroughTheClientsPipeline) {
    registerTypes();
    // The sample's assets without its fog and water, so that the ground's colour follows from the lights alone.
    std::filesystem::copy_file(support::sourceFolder() / "tests/render/pipeline/lit_scene.scene",
                               builtinFolder() / "lit_scene.scene");
    host::loadScene("lit_scene.scene");
    runFrames(3);
    ASSERT_TRUE(std::dynamic_pointer_cast<KorvanePipeline>(gfx::currentPipeline()));
    const Ref<gfx::Camera> view = gfx::Camera::main();
    ASSERT_TRUE(view);
    // Ground colour times the ambient light plus the sun, which falls at 50 degrees: nothing else reaches there.
    const float sun = 0.9f * std::sin(50 * 3.14159265f / 180);
    const host::Color expected(0.8f * (0.18f + sun), 0.8f * (0.2f + 0.95f * sun), 0.75f * (0.24f + 0.85f * sun));
    EXPECT_THAT(Picture().at(*view, {-6, 0, -4}), IsColor(expected, 0.03f));

    const auto grid = JitterMapHelper::Instance().JitterMap(JitterMapHelper::JitterType::CartoonGrid);
    ASSERT_TRUE(grid) << "the sample brings both noise textures";
    EXPECT_TRUE(JitterMapHelper::Instance().JitterMap(JitterMapHelper::JitterType::WhiteNoise));
    EXPECT_EQ(gfx::globals().getInt("KVP_CartoonGridMap_Width"), grid->width());
    EXPECT_EQ(gfx::globals().getFloats("KVP_CartoonGridMap").size(),
              static_cast<std::size_t>(grid->width() * grid->width()));
}

TEST_F(GlesFrame, AWarmFrameMakesNoTargetFramebufferOrProgram) {
    settings().m_pCameraSetting->m_OnMRT = true;
    settings().m_pCameraSetting->m_bCopyScreen = true;
    const auto data = topCamera();
    data->m_bNeedCopyScreen = true;
    lit("ground", gfx::Primitive::Plane, {}, Vec3(3));
    const auto water = lit("water", gfx::Primitive::Cube, {1, 1, 1}, Vec3(0.5f));
    water->renderingLayers = 2;
    water->sceneObject().addComponent<NeedGrabTexture>();
    for (const auto type : {gfx::LightType::Directional, gfx::LightType::Spot, gfx::LightType::Point})
        support::makeLight(type, {0, 3, 0})->castsShadows = true;
    runFrames(5);
    const int made = gpu.objectsCreated();
    runFrames(5);
    EXPECT_EQ(gpu.objectsCreated(), made);
}

TEST_F(GlesFrame, AnOverlayDrawsTheGuiOverTheSceneBorrowedOrCopied) {
    const auto main = camera();
    main->GetBelongCamera()->cullingMask = 1;
    main->GetBelongCamera()->clearMode = gfx::ClearMode::SolidColor;
    quad("scene", host::colors::red, {0, 0, 0}, 20);
    const auto gui = camera("GUI");
    gui->m_nCameraRenderType = KorvaneAdditionalCameraData::CameraRenderType::Overlay;
    gui->GetBelongCamera()->depth = 1;
    gui->GetBelongCamera()->cullingMask = 1 << 5;
    gui->GetBelongCamera()->clearMode = gfx::ClearMode::DepthOnly;
    const auto button = quad("button", host::colors::green, {-3, 0, -1}, 1);
    button->sceneObject().setLayer(5);

    for (const unsigned minimum : {0u, 560u}) {
        gui->m_nMinResolution = minimum;
        runFrames(3);
        const Picture picture;
        const gfx::Camera& view = *main->GetBelongCamera();
        EXPECT_THAT(picture.at(view, {-3, 0, -1}), IsColor(host::colors::green)) << minimum;
        EXPECT_THAT(picture.at(view, {2, 0, 0}), IsColor(host::colors::red)) << minimum;
    }
    EXPECT_EQ(gui->MRT_RenderTexture[0]->name(), "MRT_0 (GUI)  995X560");
}

TEST_F(GlesFrame, SkippedFramesReplayTheLastRenderedOneBitForBit) {
    settings().m_FrameSkipData->m_nFrameSkip = 2;
    const auto data = camera();
    const auto mover = quad("mover", host::colors::red, {0, 0, 0}, 2);
    runFrames(3);
    std::vector<Picture> pictures;
    for (int i = 0; i < 4; ++i) {
        runFrames(1);
        pictures.emplace_back();
        mover->transform().setPosition({static_cast<float>(i + 1), 0, 0});
    }
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], pictures[0]);
    EXPECT_NE(pictures[3], pictures[0]);
}

TEST_F(GlesFrame, WhatIsDrawnAfterTheGrabSeesTheSceneDrawnBeforeIt) {
    settings().m_pCameraSetting->m_bCopyScreen = true;
    settings().m_pCameraSetting->m_fCopyScreenScale = 0.5f;
    const auto data = camera();
    data->m_bNeedCopyScreen = true;
    data->GetBelongCamera()->clearMode = gfx::ClearMode::SolidColor;
    quad("scene", host::colors::red, {0, 0, 1}, 40);
    const auto water = support::makeObject("water", material("Test/Grab"), {0, 0, 0}, gfx::Primitive::Quad);
    water->transform().setLocalScale(Vec3(2));
    water->renderingLayers = 2;
    water->sceneObject().addComponent<NeedGrabTexture>();
    runFrames(3);
    const Picture picture;
    EXPECT_THAT(picture.center(), IsColor(host::colors::blue)) << "the red scene, turned round";
    EXPECT_THAT(picture.at(2, 2), IsColor(host::colors::red));
}

}  // namespace
}  // namespace ovix::render
