/*
 * Renders water with real shaders and compares pixels of the finished picture with colours worked
 * out by hand. The fixture writes a plain unlit shader, tilts the camera 15 degrees down and sets
 * a flat sky colour, so the water mirrors either an object's plain colour or the sky. The first
 * test looks at the mirrored scene, the second at a ripple drawn over it.
 */
#include <cstdlib>

#include "base/files.h"
#include "host/app/application.h"
#include "host/gfx/image_file.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/scene/water_logic.h"

namespace ovix::render {
namespace {

using host::Color;
using host::Ref;
using host::Vec3;
using support::IsColor;
using support::Picture;
namespace gfx = host::gfx;

constexpr const char* unlitShader = R"(@shader Test/Unlit
@property _Color 1 1 1 1
@pass
@vertex
layout(location = 0) in vec3 position;
uniform mat4 hostViewProjection, hostObjectToWorld;
void main() { gl_Position = hostViewProjection * hostObjectToWorld * vec4(position, 1.0); }
@fragment
uniform vec4 _Color;
out vec4 color;
void main() { color = _Color; }
)";

class GlesWater : public GlesPipelineTest {
protected:
    GlesWater() {
        // The file has to be there before block() looks the shader up by name.
        base::writeFile(builtinFolder() / "shaders/Test/Unlit.shader", unlitShader);
        view->transform().setEulerAngles({15, 0, 0});
        gfx::Camera& lens = *view->GetBelongCamera();
        lens.clearMode = gfx::ClearMode::SolidColor;
        lens.background = sky;
        view->m_bOnPlanarReflection = true;
    }

    Ref<gfx::MeshRenderer> block(const char* name, const Color& color, const Vec3& position, const Vec3& size) {
        auto material = host::makeAsset<gfx::Material>(gfx::Shader::find("Test/Unlit"));
        material->setColor("_Color", color);
        const auto made = support::makeObject(name, material, position);
        made->transform().setLocalScale(size);
        return made;
    }

    Ref<WaterLogic> water() {
        const auto surface =
            support::makeObject("water", host::makeAsset<gfx::Material>(gfx::Shader::find("Water/ReflectingWater")), {},
                                gfx::Primitive::Plane);
        return surface->sceneObject().addComponent<WaterLogic>([](WaterLogic& made) {
            made.m_bOnReflection = true;
            // All layer bits are set, so the reflection leaves out no object because of its layer.
            made.m_nCameraLayerMask = ~0u;
        });
    }

    /// The water's colour over what it mirrors, as the shader mixes them.
    static Color seen(const Color& mirrored) {
        // A quarter of the water's own colour and three quarters of the mirrored one: for red that
        // is (0.0125 + 0.75, 0.05, 0.075), about (0.76, 0.05, 0.08).
        const Vec3 own(0.05f, 0.2f, 0.3f);
        const Vec3 mixed = glm::mix(own, Vec3(mirrored.toVec4()), 0.75f);
        return Color(mixed.x, mixed.y, mixed.z);
    }

    static void keep(const char* name) {
        // Pictures are written only when the variable names a folder; the checks do not depend on
        // it.
        if (const char* folder = std::getenv("OVIX_PICTURE_FOLDER"))
            base::writeFile(base::Path(folder) / name, gfx::encodePng(*gfx::screenTarget()));
    }

    const Color sky{0.6f, 0.75f, 0.95f};
    Ref<KorvaneAdditionalCameraData> view = camera("Main Camera", {0, 2, -8});
};

TEST_F(GlesWater, TheWaterShowsTheSceneMirroredInIt) {
    host::screen().width = 512;
    host::screen().height = 288;
    block("red pillar", host::colors::red, {0, 1, 0}, {1, 2, 1});
    block("green box", host::colors::green, {2.5f, 0.5f, 1}, Vec3(1));
    const auto logic = water();
    runFrames(3);
    keep("reflecting_water.png");
    const gfx::Camera& lens = *view->GetBelongCamera();
    const Picture picture;
    // The pillar's front face mirrored runs down to (0, -2, -0.5), which the view meets on the water at z = -4.25.
    EXPECT_THAT(picture.at(lens, {0, 0, -2}), IsColor(seen(host::colors::red), 0.05f));
    // The eye is at (0, 2, -8) and the mirrored top edge at (0, -2, -0.5), so the line between
    // them crosses y = 0 halfway, at z = (-8 - 0.5) / 2 = -4.25; -4.6 lies just in front of that.
    EXPECT_THAT(picture.at(lens, {0, 0, -4.6f}), IsColor(seen(sky), 0.05f)) << "nearer, the view passes under it";
    EXPECT_THAT(picture.at(lens, {-3, 0, -4}), IsColor(seen(sky), 0.05f)) << "open water mirrors the sky";
    EXPECT_THAT(picture.at(lens, {0, 1.5f, 0}), IsColor(host::colors::red)) << "the pillar itself";
}

TEST_F(GlesWater, RipplesDrawLightRingsOnTheWater) {
    const auto logic = water();
    runFrames(2);
    logic->AddData({.m_Pos = {0, 0, -3}, .m_fDiffusionTime = 1, .m_fWaveSize = 2, .m_fOnWaterWaveWidth = 0.15f});
    runFrames(20);
    keep("water_ripple.png");
    const gfx::Camera& lens = *view->GetBelongCamera();
    const Picture picture;
    // Slot 1 holds the first ripple, and x is the radius it has reached, so the ring is sampled
    // that far to the side of its centre.
    const float radius = logic->m_Data2ToShaderList[1].x;
    ASSERT_GT(radius, 0);
    const Color ring = picture.at(lens, {radius, 0, -3});
    const Color open = picture.at(lens, {0, 0, -3});
    EXPECT_GT(ring.r, open.r + 0.2f);
    EXPECT_THAT(open, IsColor(seen(sky), 0.05f));
}

}  // namespace
}  // namespace ovix::render
