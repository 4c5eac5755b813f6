/*
 * Checks how scene lights become shader data: which light leads, which slot each one gets, how
 * cones, ranges and shadow tiles are encoded, and what happens when slots or tiles run out. Most
 * tests create lights, call pack() and compare the global shader inputs with the light index map.
 * The later ones call the per-light component, the settings block and the shadow receivers
 * directly, without packing. Creation order matters throughout, because the expected map and array
 * entries follow it.
 */
#include "render/pipeline/korvane_pipeline_update.h"
#include "render/pipeline/lighting_fixture.h"
#include "render/pipeline/mesh_receive_shadows.h"

namespace ovix::render {
namespace {

using host::Vec4;
using host::gfx::LightType;
using namespace support;
using namespace testing;

using Lights = LightingTest;

// Copies the map for matching, one number per visible light: 0 is the main light, 10 plus the slot
// another directional light, 100 plus the entry a point or spot light, and -1 a light that was not
// packed. Begin and end come from separate calls, so both must refer to the same storage.
std::vector<int> indexMapOf(const host::gfx::CullingResults& visible) {
    return {visible.lightIndexMap().begin(), visible.lightIndexMap().end()};
}

TEST_F(Lights, FiveDirectionalLightsFillFourSlotsAndTheSunTakesSlotZero) {
    std::vector<host::Ref<host::gfx::Light>> lights;
    for (int i = 0; i < 5; ++i) lights.push_back(light(LightType::Directional));
    lights[4]->color = host::Color(1, 0.5f, 0, 1);
    lights[4]->intensity = 2;
    // The sun is created last on purpose: it still gets slot 0, the first three lights move to
    // slots 1 to 3, and the fourth finds no slot left.
    host::gfx::renderSettings().sun = lights[4];
    pack();

    EXPECT_EQ(lighting.MainLight(), lights[4]);
    EXPECT_THAT(indexMapOf(visible), ElementsAre(11, 12, 13, -1, 0));
    EXPECT_EQ(shaders().getInt("KVP_DirLightsCount"), 4);
    EXPECT_EQ(shaders().getVectors("KVP_DirLightsColor").size(), 4u);
    // Intensity multiplies all four channels of a directional colour, alpha included: (1, 0.5, 0,
    // 1) times 2 gives (2, 1, 0, 2).
    EXPECT_EQ(entry("KVP_DirLightsColor", 0), Vec4(2, 1, 0, 2));
    EXPECT_EQ(shaders().getColor("_LightColor0"), host::Color(2, 1, 0, 2));
    EXPECT_THAT(entry("KVP_DirLightsDirection", 1), IsNear(Vec4(0, -1, 0, 0)));
    EXPECT_EQ(shaders().getInt("KVP_nAdditionalLightsCount"), 0);
    EXPECT_FALSE(shaders().has("KVP_AdditionalLightsPos"));
}

TEST_F(Lights, WithoutASunTheBrightestDirectionalLightLeadsAndTheFirstWinsATie) {
    const auto first = light(LightType::Directional);
    const auto second = light(LightType::Directional);
    const auto sun = light(LightType::Directional);
    sun->intensity = 9;
    // An inactive sun must not lead despite its intensity of 9. It is not among the visible lights
    // either, which is why the map below has two entries.
    sun->sceneObject().setActive(false);
    host::gfx::renderSettings().sun = sun;
    pack();
    EXPECT_EQ(lighting.MainLight(), first);
    EXPECT_THAT(indexMapOf(visible), ElementsAre(0, 11));

    second->intensity = 1.5f;
    pack();
    EXPECT_EQ(lighting.MainLight(), second);
    EXPECT_THAT(indexMapOf(visible), ElementsAre(11, 0));

    // Without any directional light there is no main light, and the old colour stays.
    host::destroyImmediately(&first->sceneObject());
    host::destroyImmediately(&second->sceneObject());
    // Red serves as a marker: it survives the next pack() only if nothing writes the main light's
    // colour.
    shaders().setColor("_LightColor0", host::colors::red);
    pack();
    EXPECT_FALSE(lighting.MainLight());
    EXPECT_EQ(shaders().getColor("_LightColor0"), host::colors::red);
}

TEST_F(Lights, ASceneWithoutLightsSendsZeroCountsAndNoArrays) {
    pack();
    EXPECT_EQ(shaders().getInt("KVP_DirLightsCount"), 0);
    EXPECT_EQ(shaders().getInt("KVP_nAdditionalLightsCount"), 0);
    EXPECT_EQ(shaders().getInt("KVP_HasALightWithShadow"), 0);
    for (const char* array : {"KVP_DirLightsDirection", "KVP_AdditionalLightsPos", "KVP_AdditionalLightsExData"})
        EXPECT_FALSE(shaders().has(array)) << array;
    // This switch comes from the settings, so it is sent even when there is no light to use it.
    EXPECT_EQ(shaders().getInt("KVP_Branch_LightsPerObject"), 1);
}

TEST_F(Lights, PointAndSpotEntriesCarryConeAndShadowSlots) {
    // Tiles go only to lights that reach a shadow caster, so without this object none of the
    // lights below would get one.
    makeObject("caster", makeMaterial({host::gfx::shadowPassTag}));
    // Shadowed, but too short to reach the caster: no tile, and no tile number taken from the lights after it.
    const auto lonely = light(LightType::Point, {8, 0, 0}, true);
    lonely->range = 3;
    const auto point = light(LightType::Point, {0, 2, 0}, true);
    // The light is about 10.2 from the camera, between the 9 that keeps full intensity and the
    // 11.5 that halves it in the fading test below. Turn-off is disabled so that the colour check
    // sees the plain intensity of 2.
    point->sceneObject().addComponent<KVPAdditionalLightData>([](auto& data) { data.m_bOnAutoTurnOff = false; });
    point->color = host::Color(1, 0.5f, 0.25f, 0.5f);
    point->intensity = 2;
    const auto spot = light(LightType::Spot, {0, 3, 0}, true);
    spot->innerAngle = 30;
    spot->outerAngle = 60;
    spot->range = 8;
    const auto unshadowed = light(LightType::Spot, {0, 3, 0});
    unshadowed->innerAngle = unshadowed->outerAngle = 40;
    const auto weak = light(LightType::Spot, {0, 3, 0}, true);
    weak->shadowStrength = 0;
    pack();

    EXPECT_THAT(indexMapOf(visible), ElementsAre(100, 101, 102, 103, 104));
    EXPECT_EQ(shaders().getInt("KVP_nAdditionalLightsCount"), 5);
    EXPECT_EQ(shaders().getInt("KVP_HasALightWithShadow"), 3) << "those with casters, the weak one included";
    // Six faces for each of the two shadowed point lights and one for the spot light make 13. The
    // lonely light counts here although it gets no tile, while the light with zero shadow strength
    // adds nothing.
    EXPECT_EQ(lighting.shadows().AdditionalLightsShadowCount(), 13);
    EXPECT_EQ(shaders().getInt("KVP_nEnableShadowAddLightsCount"), 13);

    // In this array x and y hold the cone factors, z the first shadow tile or -1 for none, and w
    // is 1 for the lights here that have a tile.
    EXPECT_EQ(entry("KVP_AdditionalLightsExData", 0), Vec4(0, 0, -1, 0));
    EXPECT_EQ(entry("KVP_AdditionalLightsExData", 1), Vec4(0, 0, 0, 1));
    // The half angles are 15 and 30 degrees, with cosines 0.9659 and 0.8660. One over their
    // difference gives 10.010, and minus the outer cosine times that gives -8.669. Tile 6 follows
    // the point light's faces 0 to 5.
    EXPECT_THAT(entry("KVP_AdditionalLightsExData", 2), IsNear(Vec4(10.010f, -8.669f, 6, 1), 1e-3f));
    // Equal angles would divide by zero, so the cosine difference is held at 0.001: the scale
    // becomes 1000 and the offset uses the cosine of 20 degrees.
    EXPECT_THAT(entry("KVP_AdditionalLightsExData", 3), IsNear(Vec4(1000, -1000 * 0.9396926f, -1, 0), 0.1f));
    EXPECT_EQ(entry("KVP_AdditionalLightsExData", 4).z, -1);
    // Unlike the directional colour, alpha is not scaled here: 0.5 stays 0.5 while the other
    // channels double.
    EXPECT_EQ(entry("KVP_AdditionalLightsColor", 1), Vec4(2, 1, 0.5f, 0.5f));
    EXPECT_EQ(entry("KVP_AdditionalLightsPos", 1), Vec4(0, 2, 0, 1));
    EXPECT_EQ(entry("KVP_AdditionalLightsPos", 2), Vec4(0, 3, 0, 2));
    // The fourth component carries the range, 8 as set above. A point light has no direction, so
    // its entry holds zeros before its range.
    EXPECT_THAT(entry("KVP_AdditionalLightsDirection", 2), IsNear(Vec4(0, -1, 0, 8)));
    EXPECT_EQ(entry("KVP_AdditionalLightsDirection", 1), Vec4(0, 0, 0, 10));
    // Thirteen tiles make a 4 x 4 atlas; the spot light's tile is the one that its entry names.
    EXPECT_EQ(shadowDraws().into("KVP_AdditionalShadowAtlas").back().viewport, (host::RectInt{512, 256, 256, 256}));
}

TEST_F(Lights, ShadowSlotsStopAtTheLastTileOfTheAtlas) {
    makeObject("caster", makeMaterial({host::gfx::shadowPassTag}));
    // Eleven point lights want 66 tiles: the last one starts at 60 and keeps the four faces that fit.
    for (int i = 0; i < 11; ++i) light(LightType::Point, {0, 2, 0}, true);
    light(LightType::Spot, {0, 3, 0}, true);
    pack();

    for (int i = 0; i < 11; ++i) EXPECT_EQ(entry("KVP_AdditionalLightsExData", i), Vec4(0, 0, 6 * i, 1)) << i;
    EXPECT_EQ(entry("KVP_AdditionalLightsExData", 11).z, -1) << "no tile is left for the spot light";
    EXPECT_EQ(entry("KVP_AdditionalLightsExData", 11).w, 0);
    EXPECT_EQ(shaders().getInt("KVP_HasALightWithShadow"), 12);
    EXPECT_EQ(lighting.shadows().AdditionalLightsShadowCount(), 67) << "the atlas is sized for every shadowed light";
    // 67 tiles make 9 columns of 113 pixels; tile 63 starts row 7, and nothing is drawn past it.
    std::vector<int> tiles;
    // Turns each viewport back into its tile number by integer division: y / 113 is the row, x /
    // 113 the column.
    for (const host::RectInt& viewport :
         shadowDraws().into("KVP_AdditionalShadowAtlas").each(&host::gfx::RecordedCall::viewport))
        tiles.push_back(viewport.y / 113 * 9 + viewport.x / 113);
    // std::ranges::max needs at least one element, so an empty list has to end the test here.
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(std::ranges::max(tiles), 63);
    EXPECT_EQ(shaders().getVectors("KVP_ViewportRange_AddLights").size(), 64u);
}

TEST_F(Lights, SixtyFourAdditionalLightsAtMostAndTheRestAreNotPacked) {
    for (int i = 0; i < 65; ++i) light(LightType::Point);
    const auto last = light(LightType::Point);
    // The god ray flag goes on a light beyond the limit: it has no entry to refer to, so its index
    // is -1, yet it still has to reach the camera's god ray list.
    last->sceneObject().addComponent<KVPAdditionalLightData>()->m_bOnGodRay = true;
    pack();
    EXPECT_EQ(shaders().getInt("KVP_nAdditionalLightsCount"), 64);
    EXPECT_EQ(shaders().getVectors("KVP_AdditionalLightsPos").size(), 64u);
    const std::vector<int> map = indexMapOf(visible);
    EXPECT_EQ(map.at(63), 163);
    EXPECT_THAT((std::vector(map.begin() + 64, map.end())), Each(-1));
    EXPECT_EQ(last->sceneObject().getComponent<KVPAdditionalLightData>()->GodRayData().m_nLightIndex, -1);
    EXPECT_THAT(cameraData->m_LightsForGodRayList,
                ElementsAre(last->sceneObject().getComponent<KVPAdditionalLightData>()));
}

TEST_F(Lights, AutoTurnOffFadesWithTheEyesDistanceFromTheRecordedIntensity) {
    const std::pair<float, float> cases[] = {{9, 2}, {11.5f, 1}, {13.5f, 0}};
    for (const auto& [distance, intensity] : cases) {
        // The camera stands at z = -10, so this position puts the lamp exactly the wanted distance
        // in front of it.
        const auto lamp = light(LightType::Point, {0, 0, distance - 10});
        lamp->intensity = 2;
        pack();
        EXPECT_FLOAT_EQ(entry("KVP_AdditionalLightsColor", 0).x, intensity) << distance;
        const auto data = lamp->sceneObject().getComponent<KVPAdditionalLightData>();
        ASSERT_TRUE(data) << "the packing adds it";
        EXPECT_EQ(data->m_RecordIntensity, 2) << "and records the light first";
        lamp->intensity = 7;  // Not read while auto turn-off is on.
        pack();
        EXPECT_FLOAT_EQ(entry("KVP_AdditionalLightsColor", 0).x, intensity) << distance;
        // Removed so that the next lamp is the only light and lands in entry 0 again.
        host::destroyImmediately(&lamp->sceneObject());
    }
}

TEST_F(Lights, AutoTurnOffSwitchesByTheRunningCamerasAndFlashingFollowsTheFrameTime) {
    const auto lamp = light(LightType::Point, {0, 0, 20});
    const auto data = lamp->sceneObject().addComponent<KVPAdditionalLightData>();
    data->OnSwitch(true);
    // RunAutoTurnOff measures against the cameras registered here, so the camera has to be added
    // before the first call.
    KorvanePipelineUpdate::AddRunningCameraData(*cameraData);
    data->RunAutoTurnOff();
    EXPECT_FALSE(lamp->enabled()) << "30 m from the only camera";
    // Moves the camera to 10 m from the lamp, close enough to turn it on again.
    camera->transform().setPosition({0, 0, 10});
    data->RunAutoTurnOff();
    EXPECT_TRUE(lamp->enabled());
    // Switched off by hand, the lamp must stay dark even with the camera near.
    data->OnSwitch(false);
    data->RunAutoTurnOff();
    EXPECT_FALSE(lamp->enabled());

    data->m_bOnFlashing = true;
    data->m_fFlashingSpeed = 2;
    data->DoFlashing(0.1f);
    // The curve is read at frame time times speed, 0.1 * 2 = 0.2. The intensity below is asked for
    // at the lamp's own position, so distance takes nothing away and just the flashing factor
    // remains.
    EXPECT_FLOAT_EQ(data->m_fFlashingValue, data->m_FlashingCurve.evaluate(0.2f));
    EXPECT_FLOAT_EQ(data->GetLightIntensity({0, 0, 20}), data->m_RecordIntensity * data->m_fFlashingValue);
}

TEST_F(Lights, GodRayStepsStayFiniteForLightsBesideOrBehindTheCamera) {
    // Positions at or behind the camera give step 0 and the limit of 10 gives the last step, 8.
    // Halfway gives 5 rather than 4, so the steps are not evenly spaced.
    EXPECT_EQ(KVPAdditionalLightData::GodRayStepPos(-3, 10, 8, camera), 0);
    EXPECT_EQ(KVPAdditionalLightData::GodRayStepPos(0, 10, 8, camera), 0);
    EXPECT_EQ(KVPAdditionalLightData::GodRayStepPos(10, 10, 8, camera), 8);
    EXPECT_EQ(KVPAdditionalLightData::GodRayStepPos(5, 10, 8, camera), 5);

    for (const LightType type : {LightType::Point, LightType::Spot}) {
        // With the camera at z = -10 and a range of 5, the whole light lies behind the eye. The
        // loop bounds must still be finite and within 1 to 8.
        const auto lamp = light(type, {0, 0, -30});
        lamp->range = 5;
        const auto data = lamp->sceneObject().addComponent<KVPAdditionalLightData>();
        const host::Vec2 range = data->GetGodRayLoopRange(*camera, 10, 8);
        EXPECT_TRUE(std::isfinite(range.x) && std::isfinite(range.y)) << static_cast<int>(type);
        EXPECT_EQ(range.x, 1) << static_cast<int>(type);
        EXPECT_LE(range.y, 8) << static_cast<int>(type);
    }
    const auto ahead = light(LightType::Point, {0, 0, 0});
    ahead->range = 2;
    // The sphere covers depths 8 to 12 in front of the camera. Its far side passes the limit of
    // 10, so the loop ends at the last step, 8.
    EXPECT_EQ(KVPAdditionalLightData::SphereGodRayLoop(*ahead, *camera, 10, 8), host::Vec3(7, 8, 10));
    EXPECT_EQ(light(LightType::Other)
                  ->sceneObject()
                  .addComponent<KVPAdditionalLightData>()
                  ->GetGodRayLoopRange(*camera, 10, 8),
              host::Vec2(1, 8));
}

TEST_F(Lights, SettingsReachTheShadersAndReceiversChooseForThemselves) {
    LightsData& lights = *settings->m_pLightsData;
    lights.m_fLockActorLightingAngle = 90;
    lights.m_bLightsPerObject = false;
    lights.SetDataToShader();
    // The angle is sent as a direction: 90 degrees becomes the x axis.
    EXPECT_THAT(shaders().getVector("KVP_LockActorLightingAngle"), IsNear(Vec4(1, 0, 0, 0)));
    EXPECT_FLOAT_EQ(shaders().getFloat("m_fOverlightProtectionValue"), 0.6f);
    EXPECT_TRUE(shaders().hasKeyword("OnGlobalReceiveShadows"));
    EXPECT_EQ(shaders().getInt("KVP_Branch_LightsPerObject"), 0);
    // The keyword is global state, so sending the settings again has to clear it, not merely leave
    // it unset.
    lights.m_bAllMeshsReceiveShadowsForDefault = false;
    lights.SetDataToShader();
    EXPECT_FALSE(shaders().hasKeyword("OnGlobalReceiveShadows"));

    const auto receiver = makeObject("receiver", makeMaterial());
    receiver->sceneObject().addComponent<MeshReceiveShadows>();
    // A receiver with the flag untouched writes -1, which stays distinct from the 1 of an explicit
    // choice.
    EXPECT_EQ(receiver->block().getInt("KVP_ReceiveShadows"), -1);
    const auto opted = makeObject("opted", makeMaterial());
    // The flag is set while the component is being added, and the value is expected in the block
    // with no further call.
    opted->sceneObject().addComponent<MeshReceiveShadows>(
        [](MeshReceiveShadows& each) { each.m_bReceiveShadows = true; });
    EXPECT_EQ(opted->block().getInt("KVP_ReceiveShadows"), 1);

    host::SceneObject::create("bare")->addComponent<MeshReceiveShadows>();
    EXPECT_THAT(errors(), Contains(HasSubstr("bare 没有Renderer组件！")));
}

}  // namespace
}  // namespace ovix::render
