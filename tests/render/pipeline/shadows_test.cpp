/*
 * Sets up lights and shadow casters, runs the lighting pass through pack(), then inspects two
 * records it leaves behind: the recorded shadow draws and the global shader values. The fixture
 * supplies one caster at construction and helpers that read atlas tiles, atlas size and matrices.
 * A test changes the shared shadow settings or lights first and calls pack() afterwards, since the
 * expectations describe what that call produced. The expected numbers tie tiles, matrices and
 * per-light data to the same slot order, and the last test follows the atlases back to the target
 * pool.
 */
#include <cmath>

#include "host/gfx/device.h"
#include "render/pipeline/lighting_fixture.h"

namespace ovix::render {
namespace {

using host::Mat4;
using host::Vec3;
using host::Vec4;
using host::gfx::LightType;
using namespace support;
using namespace testing;

// Holds what the tests share. Settings have to be changed before pack(), because the helpers read
// only what has already been drawn and published.
class Shadowing : public LightingTest {
protected:
    // Without a caster carrying the shadow pass tag there would be no shadow draw to read tiles or
    // atlas sizes from.
    Shadowing() { makeObject("caster", makeMaterial({host::gfx::shadowPassTag})); }

    /// What the tiles were drawn with, in order.
    std::vector<host::RectInt> tilesOf(std::string_view atlas) const {
        // Gives one entry per draw and not per tile, so a tile drawn by two casters would be
        // listed twice. The tests place casters so that the count of entries equals the count of
        // tiles.
        return shadowDraws().into(atlas).each(&host::gfx::RecordedCall::viewport);
    }
    // Takes the target of the first draw into the atlas, so at least one draw must have gone
    // there.
    host::Vec2Int atlasSize(std::string_view atlas) const { return shadowDraws().into(atlas).at(0).target->size(); }
    static Mat4 matrix(const char* array, int index) { return shaders().getMatrices(array).at(index); }

    // A reference into the settings owned by the base fixture, which is built first. Writing
    // through it changes what the next pack() uses.
    ShadowSettings& shadowSettings = *settings->m_pShadowSettings;
};

TEST_F(Shadowing, OneCascadeOfOneLightFillsTheWholeSquare) {
    light(LightType::Directional, {}, true);
    pack();
    EXPECT_EQ(atlasSize("KVP_DirectionalShadowAtlas"), host::Vec2Int(1024, 1024));
    EXPECT_THAT(tilesOf("KVP_DirectionalShadowAtlas"), ElementsAre(host::RectInt{0, 0, 1024, 1024}));
    EXPECT_EQ(shadowDraws().inSample("Korvane Shadows").only().objectName, "caster");
    EXPECT_EQ(shaders().getTexture("KVP_DirectionalShadowAtlas"), shadowDraws().only().target);
    EXPECT_EQ(shaders().getFloat("KVP_fShadowAtlasSize"), 1024);
    EXPECT_EQ(shaders().getInt("KVP_HasALightWithShadow"), 1);
    EXPECT_FALSE(shaders().getTexture("KVP_AdditionalShadowAtlas")) << "no spot or point light, no atlas";
}

TEST_F(Shadowing, TwoLightsOfTwoCascadesShareATwoByTwoAtlasBySlot) {
    // Two lights of two cascades need four tiles. A 512 atlas split two by two gives tiles of 512
    // / 2 = 256.
    shadowSettings.m_nCascadeCount = 2;
    shadowSettings.m_AtlasSize = ShadowSettings::TextureSize::_512;
    light(LightType::Directional, {}, true);
    const auto second = light(LightType::Directional, {}, true);
    second->transform().setEulerAngles({60, 0, 0});
    // The 50 and 0.5 set here come back as the first two components of the vanish data checked
    // below.
    second->sceneObject().addComponent<KVPAdditionalLightData>([](KVPAdditionalLightData& data) {
        data.m_fKeepShadowValueDis = 50;
        data.m_fShadowReduceDis = 0.5f;
    });
    pack();
    EXPECT_EQ(atlasSize("KVP_DirectionalShadowAtlas"), host::Vec2Int(512, 512));
    // The order is light by light, then cascade by cascade: the index is light * 2 + cascade.
    // Light 1, cascade 0 has index 2, which is column 0 of row 1, hence the tile at (0, 256).
    EXPECT_THAT(tilesOf("KVP_DirectionalShadowAtlas"),
                ElementsAre(host::RectInt{0, 0, 256, 256}, host::RectInt{256, 0, 256, 256},
                            host::RectInt{0, 256, 256, 256}, host::RectInt{256, 256, 256, 256}));
    const std::vector<Mat4> matrices = shaders().getMatrices("KVP_DirectionalShadowProjectionMatrix");
    ASSERT_EQ(matrices.size(), 16u);
    // The four indices in use must differ from identity, which is the value left in an entry that
    // no light fills.
    for (int i = 0; i < 4; ++i) EXPECT_NE(matrices[i], Mat4(1.0f)) << i;
    EXPECT_EQ(matrices[4], Mat4(1.0f)) << "slots 2 and 3 hold no light";
    EXPECT_EQ(shaders().getVector("KVP_DirLightsShadowBaseData").x, 2);
    // Spheres and vanish data are per cascade, so the later light's stand.
    for (int k = 0; k < 2; ++k) {
        // Recomputes the view for light index 1, the second one. Values left from the first light
        // would not match, because the second is turned by 60 degrees.
        const host::gfx::ShadowView cascade =
            visible.directionalShadowView(1, k, 2, shadowSettings.m_vecCascadeRatios, 512, second->shadowNearPlane);
        EXPECT_EQ(shaders().getVectors("KVP_ShadowCascadeCullingSphere").at(k), cascade.sphere) << k;
        EXPECT_EQ(shaders().getVectors("KVP_DirLightsShadowVanishData").at(k),
                  Vec4(50, 0.5f, glm::length(cascade.projection[2]), 0))
            << k;
    }
    // A cascade's matrix maps the caster into that cascade's quarter of the atlas.
    const Vec4 mapped = matrices[2] * Vec4(0, 0, 0, 1);
    EXPECT_LT(mapped.x / mapped.w, 0.5f);
    EXPECT_GT(mapped.y / mapped.w, 0.5f);
}

TEST_F(Shadowing, APointLightTakesSixTilesOfAThreeByTwoAtlasAndEachFaceMapsItsSide) {
    const Vec3 source(0, 2, 0);
    // A caster on every side, so that every face draws.
    for (const Vec3& side : {Vec3(2, 2, 0), Vec3(-2, 2, 0), Vec3(0, 4, 0), Vec3(0, 2, 2), Vec3(0, 2, -2)})
        makeObject("caster", makeMaterial({host::gfx::shadowPassTag}), side);
    light(LightType::Point, source, true);
    // A strength of 0 keeps this light out of the atlas. If it took a tile, the count and the grid
    // expected below would change.
    light(LightType::Spot, {0, 3, 0}, true)->shadowStrength = 0;
    pack();
    // Three columns in 1024 give tiles of 1024 / 3 = 341, rounded down. Two rows of them make the
    // height 2 * 341 = 682.
    EXPECT_EQ(atlasSize("KVP_AdditionalShadowAtlas"), host::Vec2Int(1024, 682));
    const std::vector<host::RectInt> tiles = tilesOf("KVP_AdditionalShadowAtlas");
    ASSERT_EQ(tiles.size(), 6u) << "the spot light of strength 0 takes none";
    // Tile 4 is column 1 of row 1, since 4 = 1 * 3 + 1, so both its offsets are 341.
    EXPECT_EQ(tiles[4], (host::RectInt{341, 341, 341, 341}));

    // Widened by a texel and the normal bias of 0.4, so that faces meet.
    const Mat4 projection = shadowDraws().at(0).getMatrix(host::gfx::builtin::projection);
    // Element (1, 1) of a perspective projection is 1 / tan(fov / 2). Undoing that and converting
    // to degrees gives the field of view, which is 90 plus 0.524.
    EXPECT_NEAR(2 * std::atan(1 / host::element(projection, 1, 1)) * 57.29578f, 90.524f, 1e-3f);

    // The faces' views are mirrored in y, as the shaders expect: row 1 is negated from column 1 on.
    const Mat4 unmirrored = visible.pointShadowView(0, 0, 0.524f).view;
    const Mat4 view = shadowDraws().at(0).getMatrix(host::gfx::builtin::view);
    for (int column = 0; column < 4; ++column)
        EXPECT_NEAR(host::element(view, 1, column), host::element(unmirrored, 1, column) * (column == 0 ? 1 : -1),
                    1e-5f);

    const std::vector<Vec4> ranges = shaders().getVectors("KVP_ViewportRange_AddLights");
    const Vec3 sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face) {
        const Vec4 range = ranges.at(face);
        // The range holds x min, x max, y min and y max as fractions of the atlas, so it is scaled
        // by 1024 and 682 to compare in pixels. Tile 4 should give about (341, 682, 341, 682). The
        // tolerance of 1.5 pixels leaves room for a range that is slightly smaller than its tile.
        EXPECT_THAT(range * Vec4(1024, 1024, 682, 682),
                    IsNear(Vec4(tiles[face].x, tiles[face].x + 341, tiles[face].y, tiles[face].y + 341), 1.5f))
            << face;
        // A point one unit from the light along the face's axis must land inside that face's own
        // range. This fails if the order of the faces in the matrices differs from the order of
        // the tiles.
        const Vec4 clip = matrix("KVP_ShadowProjectionMatrix_AddLights", face) * Vec4(source + sides[face], 1);
        const Vec3 atlas = Vec3(clip) / clip.w;
        EXPECT_TRUE(atlas.x > range.x && atlas.x < range.y && atlas.y > range.z && atlas.y < range.w) << face;
        EXPECT_TRUE(atlas.z > 0 && atlas.z < 1) << face;
        EXPECT_EQ(shaders().getVectors("KVP_ShadowData_AddLights").at(face), Vec4(0.05f, 0.004f, 1, 0));
    }
}

// Packs the same scene twice and changes only the depth convention between the two, so any
// difference in the matrix comes from that flag.
TEST_F(Shadowing, AReversedDepthBufferFlipsTheDepthRowOfEveryMatrix) {
    const auto lamp = light(LightType::Spot, {0, 3, 0}, true);
    // The lamp hangs at height 3 and has to be turned down to face the caster at the origin.
    lamp->transform().setRotation(host::fromToRotation(host::axis::forward, host::axis::down));
    pack();
    const Mat4 plain = matrix("KVP_ShadowProjectionMatrix_AddLights", 0);
    gpu.capabilities.reversedDepth = true;
    pack();
    const Mat4 reversed = matrix("KVP_ShadowProjectionMatrix_AddLights", 0);
    for (int column = 0; column < 4; ++column) {
        EXPECT_FLOAT_EQ(host::element(reversed, 0, column), host::element(plain, 0, column));
        // Row 2 is 0.5 * (m2 + m3); flipping m2 gives 0.5 * (m3 - m2).
        EXPECT_NEAR(host::element(reversed, 2, column) + host::element(plain, 2, column),
                    host::element(plain, 3, column), 1e-5f);
    }
}

TEST_F(Shadowing, SoftLevelsChooseTheKeywordsAndTheFilterRadius) {
    light(LightType::Directional, {}, true);
    struct Case {
        ShadowSettings::SoftShadowLevel level;
        float value;
        bool first, second;
        float radius;
    };
    using enum ShadowSettings::SoftShadowLevel;
    // The levels run one after another on the same global state. Going from Lv1 to Lv2 thus also
    // checks that the keyword of the earlier level is switched off again.
    for (const Case& each :
         {Case{Off, 0, false, false, 0.003f}, Case{Lv1, 1, true, false, 0.001f}, Case{Lv2, 2, false, true, 0.001f}}) {
        shadowSettings.ChangeSoftShadowLevel(each.level);
        pack();
        const int level = static_cast<int>(each.level);
        EXPECT_EQ(shaders().getFloat("KVP_SoftShadowlevel"), each.value) << level;
        EXPECT_EQ(shaders().hasKeyword("SoftShadowlevel_1"), each.first) << level;
        EXPECT_EQ(shaders().hasKeyword("SoftShadowlevel_2"), each.second) << level;
        EXPECT_FLOAT_EQ(shaders().getVector("KVP_DirLightsShadowBaseData").y, each.radius) << level;
    }
}

TEST_F(Shadowing, AtlasesGoBackWithTheSubmissionAndAfterDisposal) {
    light(LightType::Directional, {}, true);
    light(LightType::Point, {0, 2, 0}, true);
    // Repeats the frame so that an atlas kept by mistake would show as a count that grows. The two
    // outstanding targets are the directional and the additional atlas.
    for (int frame = 0; frame < 3; ++frame) {
        pack();
        EXPECT_EQ(host::gfx::targetPool().outstanding(), 2) << frame;
        // The count is read only after both steps, Cleanup() and then the submission. The global
        // texture must be unset as well, or shaders would keep pointing at a target that went back
        // to the pool.
        lighting.Cleanup();
        context.submit();
        EXPECT_EQ(host::gfx::targetPool().outstanding(), 0) << frame;
        EXPECT_FALSE(shaders().getTexture("KVP_AdditionalShadowAtlas")) << frame;
    }
    pack();
    // Dispose() stands in for Cleanup() here while the atlases are still taken, so it has to give
    // them back by itself.
    lighting.Dispose(true);
    context.submit();
    EXPECT_EQ(host::gfx::targetPool().outstanding(), 0);
    EXPECT_THAT(errors(), IsEmpty());
}

}  // namespace
}  // namespace ovix::render
