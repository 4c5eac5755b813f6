#include "base/format.h"
#include "host/gfx/immediate.h"
#include "host/gfx/shader_file.h"
#include "render/pipeline/lighting_fixture.h"

namespace ovix::render {
namespace {

using host::Vec3;
using host::Vec4;
using host::gfx::LightType;
using namespace support;
using namespace testing;

host::Ref<host::gfx::Material> materialOf(std::string_view text) {
    return host::makeAsset<host::gfx::Material>(host::makeAsset<host::gfx::Shader>(host::gfx::parseShader(text)));
}

/// Draws the atlases on the GPU, then asks them whether points of the world lie in shadow, each through the matrix
/// and the tile that the shaders are given.
class GlesShadowAtlases : public GlesTest {
protected:
    GlesShadowAtlases() {
        caster = materialOf(R"(@shader Caster
@pass CastShadow
@vertex
    layout(location = 0) in vec3 position;
    uniform mat4 hostViewProjection, hostObjectToWorld;
    void main() { gl_Position = hostViewProjection * hostObjectToWorld * vec4(position, 1.0); }
@fragment
    out vec4 c; void main() { c = vec4(1.0); })");
        probe = materialOf(R"(@shader Probe
@pass
@vertex
    layout(location = 0) in vec3 position;
    void main() { gl_Position = vec4(position, 1.0); }
@fragment
    uniform sampler2DShadow map; uniform vec3 place; out vec4 c;
    void main() { c = vec4(texture(map, place)); })");
    }

    void pack() {
        host::gfx::CullingParameters parameters = *host::gfx::CullingParameters::of(*camera);
        parameters.shadowDistance = 100;
        lighting.Setup(context, context.cull(parameters), *settings, *cameraData);
        context.submit();
    }

    /// 1 where the atlas sees the point lit, 0 where it is shadowed.
    float lightAt(const char* atlas, const host::Mat4& matrix, const Vec4& tile, const Vec3& point) {
        const Vec4 clip = matrix * Vec4(point, 1);
        const Vec3 place = Vec3(clip) / clip.w;
        EXPECT_TRUE(place.x > tile.x && place.x < tile.y && place.y > tile.z && place.y < tile.w)
            << host::toText(place, 3) << " outside its tile";
        probe->setTexture("map", host::gfx::globals().getTexture(atlas));
        probe->setVector("place", place);
        host::gfx::immediate::blit(nullptr, nullptr, probe);
        return Picture().center().r;
    }

    void block(const Vec3& position) { makeObject("blocker", caster, position); }

    host::Ref<host::gfx::Material> caster;
    host::Ref<host::gfx::Material> probe;
    host::Ref<host::gfx::Camera> camera = makeCamera();
    host::Ref<KorvaneAdditionalCameraData> cameraData =
        camera->sceneObject().addComponent<KorvaneAdditionalCameraData>();
    std::shared_ptr<KVPipelineSettings> settings = KVPipelineSettings::withDefaults();
    Lighting lighting;
};

TEST_F(GlesShadowAtlases, DirectionalAndSpotShadowsFallBehindTheirBlocker) {
    block({0, 2, 0});
    for (const LightType type : {LightType::Directional, LightType::Spot}) {
        const auto light = makeLight(type, {0, 5, 0});
        light->castsShadows = true;
        light->outerAngle = 90;
        pack();
        const bool spot = type == LightType::Spot;
        const char* atlas = spot ? "KVP_AdditionalShadowAtlas" : "KVP_DirectionalShadowAtlas";
        const host::Mat4 matrix =
            host::gfx::globals()
                .getMatrices(spot ? "KVP_ShadowProjectionMatrix_AddLights" : "KVP_DirectionalShadowProjectionMatrix")
                .at(0);
        const Vec4 tile =
            spot ? host::gfx::globals().getVectors("KVP_ViewportRange_AddLights").at(0) : Vec4(0, 1, 0, 1);
        EXPECT_EQ(lightAt(atlas, matrix, tile, {0, 0, 0}), 0) << static_cast<int>(type);
        EXPECT_EQ(lightAt(atlas, matrix, tile, {3, 0, 0}), 1) << static_cast<int>(type);
        lighting.Cleanup();
        context.submit();
        light->setEnabled(false);
    }
}

TEST_F(GlesShadowAtlases, EachFaceOfAPointLightShadowsItsOwnSide) {
    const Vec3 source(0, 5, 0);
    const Vec3 sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& side : sides) block(source + side * 2.0f);
    const auto light = makeLight(LightType::Point, source);
    light->castsShadows = true;
    pack();

    const auto matrices = host::gfx::globals().getMatrices("KVP_ShadowProjectionMatrix_AddLights");
    const auto tiles = host::gfx::globals().getVectors("KVP_ViewportRange_AddLights");
    for (int face = 0; face < 6; ++face) {
        const Vec3 behind = source + sides[face] * 4.0f;
        // Aside within the same face, clear of the blocker.
        const Vec3 across = sides[face].x != 0 ? Vec3(0, 0, 2.5f) : Vec3(2.5f, 0, 0);
        EXPECT_EQ(lightAt("KVP_AdditionalShadowAtlas", matrices.at(face), tiles.at(face), behind), 0) << face;
        EXPECT_EQ(lightAt("KVP_AdditionalShadowAtlas", matrices.at(face), tiles.at(face), behind + across), 1) << face;
    }
}

TEST_F(GlesShadowAtlases, ACasterAcrossTwoFacesShadowsBothSidesOfTheirSeam) {
    const Vec3 source(0, 5, 0);
    const auto wall = makeObject("wall", caster, source + Vec3(2, 0, 2));
    wall->transform().setLocalScale({6, 1, 0.2f});
    wall->transform().setEulerAngles({0, 45, 0});
    makeLight(LightType::Point, source)->castsShadows = true;
    pack();

    const auto matrices = host::gfx::globals().getMatrices("KVP_ShadowProjectionMatrix_AddLights");
    const auto tiles = host::gfx::globals().getVectors("KVP_ViewportRange_AddLights");
    for (float degrees = 35; degrees <= 55; degrees += 2.5f) {
        const float radians = degrees * 0.017453292f;
        const Vec3 behind = source + Vec3(std::cos(radians), 0, std::sin(radians)) * 5.0f;
        const int face = std::cos(radians) >= std::sin(radians) ? 0 : 4;  // +x, else +z
        EXPECT_EQ(lightAt("KVP_AdditionalShadowAtlas", matrices.at(face), tiles.at(face), behind), 0) << degrees;
    }
}

}  // namespace
}  // namespace ovix::render
