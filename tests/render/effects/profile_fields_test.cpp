/*
 * Checks that effect settings survive being stored as JSON and read back. The larger test builds a
 * post-process profile, a basic profile and a manager that refers to both, writes them as a scene,
 * destroys them, loads the scene and compares. It checks both the re-stored text and the
 * individual values, since each catches losses the other can miss. The smaller test covers effects
 * stored outside a profile: what is left out of the JSON and which defaults fill missing fields.
 */
#include <nlohmann/json.hpp>

#include "base/bytes.h"
#include "base/json.h"
#include "host/scene/scene_file.h"
#include "render/effects/air_shock_wave.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/effects/realistic_skin_effect.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/types.h"

namespace ovix::render {
namespace {

using base::Json;
using host::Ref;
using FlashingData = LightingAndFXEffectsManager::FlashingData;

/// Each effect of a profile in list order: its kind and whether it is on.
std::vector<std::pair<VelmirEffects::EffectType, bool>> chainOf(LightingAndFXEffectsData& profile) {
    // Holds plain values and no effect pointers, so the result can be compared after the profile
    // it came from is gone.
    std::vector<std::pair<VelmirEffects::EffectType, bool>> chain;
    for (VelmirEffects* effect : profile.allEffects()) chain.emplace_back(effect->GetEffectType(), effect->m_bIsActive);
    return chain;
}

class ProfileFields : public PipelineTest {
protected:
    // Type registration comes first because stored components are identified by their full type
    // name.
    ProfileFields() { registerTypes(); }

    /// A component as a scene file holds it: its type, then its fields; references name their objects.
    static Json componentJson(host::Component& component) {
        // A reference is written as the name of the object that holds the component, not as the
        // component itself. The cast is to a reference, so a referent that is not a component
        // throws std::bad_cast.
        const base::JsonReferences references{.write = [](base::Object& referent) -> Json {
            return {{"$ref", dynamic_cast<host::Component&>(referent).sceneObject().name()}};
        }};
        // The type entry is made first and the fields are merged in beside it. A field with the
        // same key would replace it.
        Json json = {{"$type", base::viewOf(component).type->fullName()}};
        json.update(base::writeJson(base::viewOf(component), references));
        return json;
    }

    static Json objectJson(host::Component& component) {
        // The object's name doubles as its id, and references use that name too, so objects stored
        // together need distinct names.
        const std::string name = component.sceneObject().name();
        return {{"$id", name}, {"name", name}, {"components", Json::array({componentJson(component)})}};
    }
};

TEST_F(ProfileFields, StoredProfilesLoadWithTheirValuesAndTheirChain) {
    const auto post = host::SceneObject::create("Dusk")->addComponent<PostProcess>();
    PostProcessData& dusk = *post->m_pPostProcessData;
    dusk.m_fSwitchTime = 1.5f;
    dusk.m_pBloomEffect.m_bIsActive = true;
    dusk.m_pBloomEffect.m_fIntensity = 2.25f;
    dusk.m_pBloomEffect.m_fLevelDownValue = 3;
    dusk.m_pBloomEffect.m_nRadius = 5;
    dusk.m_pPaletteEffect.m_bIsActive = true;
    dusk.m_pPaletteEffect.m_nExtractEdgeType = PaletteEffect::ExtractEdgeTypeEnum::ByDepth;
    dusk.m_pPaletteEffect.m_DreamMask_Color = {0.25f, 0.5f, 0.75f, 1};
    // The on flags of these last two effects are not touched here; their parameters must be stored
    // regardless.
    dusk.m_pScreenSpaceReflection.m_fRayMarchingStepSize = 0.5f;
    dusk.m_pGodRayEffects.m_fAirSpeed_Z = -4;

    const auto basic = host::SceneObject::create("Fog")->addComponent<BasicEffects>();
    BasicEffectsData& fog = *basic->m_pBasicEffectsData;
    fog.m_pAerialPerspective.m_bIsActive = true;
    fog.m_pAerialPerspective.m_fBeginDepth = 7;
    fog.m_pAerialPerspective.m_Color = {0.5f, 0.25f, 0, 1};
    fog.m_pShadowColorEffect.m_RealTimeShadowColor = {0.1f, 0.2f, 0.3f, 1};

    const auto manager = host::SceneObject::create("Effects")->addComponent<LightingAndFXEffectsManager>();
    // The manager refers to each profile twice, in its list and as the current one. After loading,
    // both references must lead to the same object, which is checked below.
    manager->m_AllPostProcessList.push_back(post);
    manager->m_AllBasicEffectsList.push_back(basic);
    manager->CurrentPostProcess = post;
    manager->CurrentBasicEffects = basic;
    auto settings = std::make_shared<AntiAliasing>();
    settings->m_strName = "Sharp";
    settings->m_nTAAQuality = AntiAliasing::TAAQuality::High;
    manager->m_AllAntiAliasingList.push_back(settings);
    manager->CurrentAntiAliasing = "Sharp";
    auto wave = std::make_shared<PostWaveEffect>();
    wave->m_strName = "Ring";
    wave->m_fSpeed = 6;
    // 0x24 has bits 2 and 5 set, so the mask names two layers and not just one.
    wave->m_nWaveTestLayerMask = 0x24;
    manager->m_AllPostWaveEffectList.push_back(wave);
    auto flash = std::make_shared<FlashingData>();
    flash->m_strName = "Hit";
    flash->m_fKeepTime = 5;
    // A flash refers to its profiles and wave by plain strings, not by object references. They
    // match the names given to the objects and the wave above.
    flash->m_strPostProcessName = "Dusk";
    flash->m_strBasicEffectName = "Fog";
    flash->m_strPostWaveEffectName = "Ring";
    flash->m_nPostWaveCount = 3;
    flash->m_fPostWaveSpaceTime = 0.25f;
    manager->m_FlashingDataList.push_back(flash);

    // The JSON must be built while the objects are alive. Their order here, post, basic, manager,
    // is repeated when the loaded scene is stored again.
    const Json stored = {{"objects", Json::array({objectJson(*post), objectJson(*basic), objectJson(*manager)})}};
    const auto duskChain = chainOf(dusk);
    const auto fogChain = chainOf(fog);
    // Destroying the originals makes sure that the lookups by name below find the loaded objects
    // and not these.
    for (const Ref<host::Component>& made :
         {Ref<host::Component>(post), Ref<host::Component>(basic), Ref<host::Component>(manager)})
        host::destroyImmediately(&made->sceneObject());

    const std::string text = base::jsonText(stored, 1);
    // The scene is loaded from bytes in memory.
    host::loadScene(host::AssetFile{.path = "profiles.scene", .bytes = base::toBytes(text)},
                    host::LoadSceneMode::Additive);
    const auto loaded = host::SceneObject::find("Effects")->getComponent<LightingAndFXEffectsManager>();
    ASSERT_TRUE(loaded);

    // Stored again, the loaded scene is the same file.
    const Ref<PostProcess> loadedPost = loaded->GetPostProcessByName("Dusk");
    const Ref<BasicEffects> loadedBasic = loaded->GetBasicEffectByName("Fog");
    ASSERT_TRUE(loadedPost && loadedBasic);
    // Equal text shows that nothing written was lost or changed by loading. It cannot reveal a
    // field that was not written in the first place, since that would be missing from both texts;
    // the value checks that follow cover this.
    EXPECT_EQ(
        base::jsonText(
            Json{{"objects", Json::array({objectJson(*loadedPost), objectJson(*loadedBasic), objectJson(*loaded)})}},
            1),
        text);

    // What was set, as the effects read it, and the same chain.
    EXPECT_EQ(loaded->CurrentPostProcess, loadedPost);
    EXPECT_EQ(loaded->CurrentBasicEffects, loadedBasic);
    PostProcessData& back = *loadedPost->m_pPostProcessData;
    EXPECT_EQ(back.m_fSwitchTime, 1.5f);
    EXPECT_EQ(back.m_pBloomEffect.m_fIntensity, 2.25f);
    EXPECT_EQ(back.m_pBloomEffect.m_fLevelDownValue, 3);
    EXPECT_EQ(back.m_pBloomEffect.m_nRadius, 5);
    EXPECT_EQ(back.m_pPaletteEffect.m_nExtractEdgeType, PaletteEffect::ExtractEdgeTypeEnum::ByDepth);
    EXPECT_EQ(back.m_pPaletteEffect.m_DreamMask_Color, host::Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(back.m_pScreenSpaceReflection.m_fRayMarchingStepSize, 0.5f);
    EXPECT_EQ(back.m_pGodRayEffects.m_fAirSpeed_Z, -4);
    // Compares the kinds, the order and the on flags of the effects in one step.
    EXPECT_EQ(chainOf(back), duskChain);
    BasicEffectsData& backFog = *loadedBasic->m_pBasicEffectsData;
    EXPECT_EQ(backFog.m_pAerialPerspective.m_fBeginDepth, 7);
    EXPECT_EQ(backFog.m_pAerialPerspective.m_Color, host::Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(backFog.m_pShadowColorEffect.m_RealTimeShadowColor, host::Color(0.1f, 0.2f, 0.3f, 1));
    // The test did not switch this effect on, so the flag comes from the profile's own defaults.
    EXPECT_TRUE(backFog.m_pShadowColorEffect.m_bIsActive);
    EXPECT_EQ(chainOf(backFog), fogChain);

    ASSERT_EQ(loaded->m_AllAntiAliasingList.size(), 1u);
    EXPECT_EQ(loaded->m_AllAntiAliasingList[0]->m_strName, "Sharp");
    EXPECT_EQ(loaded->m_AllAntiAliasingList[0]->m_nTAAQuality, AntiAliasing::TAAQuality::High);
    ASSERT_EQ(loaded->m_AllPostWaveEffectList.size(), 1u);
    EXPECT_EQ(loaded->m_AllPostWaveEffectList[0]->m_fSpeed, 6);
    EXPECT_EQ(loaded->m_AllPostWaveEffectList[0]->m_nWaveTestLayerMask, 0x24u);
    ASSERT_EQ(loaded->m_FlashingDataList.size(), 1u);
    const FlashingData& backFlash = *loaded->m_FlashingDataList[0];
    // The original flash is still readable because the test holds its own shared_ptr to it. The
    // ties compare the four strings by reference, without copying them.
    EXPECT_EQ(std::tie(backFlash.m_strName, backFlash.m_strPostProcessName, backFlash.m_strBasicEffectName,
                       backFlash.m_strPostWaveEffectName),
              std::tie(flash->m_strName, flash->m_strPostProcessName, flash->m_strBasicEffectName,
                       flash->m_strPostWaveEffectName));
    EXPECT_EQ(backFlash.m_fKeepTime, 5);
    EXPECT_EQ(backFlash.m_nPostWaveCount, 3);
    EXPECT_EQ(backFlash.m_fPostWaveSpaceTime, 0.25f);
}

TEST_F(ProfileFields, StandAloneEffectsStoreTheirParametersButNotTheirRunningState) {
    AirShockWave shock;
    shock.m_bIsActive = true;
    shock.m_fMaxEffectRange = 0.5f;
    // Adding a wave puts something in the running list, so its absence from the JSON cannot be
    // explained by an empty list.
    shock.AddNewWave({1, 2, 3});
    const Json stored = base::parseJson(base::toJson(shock));
    EXPECT_EQ(stored["m_fMaxEffectRange"], 0.5);
    EXPECT_FALSE(stored.contains("m_ShackWaveDataList"));
    EXPECT_FALSE(stored.contains("m_bPause"));

    // Fields missing from the text keep their defaults: the distortion range stays at 0.03
    // although the JSON names only two other fields.
    const auto loaded = base::fromJson<AirShockWave>(R"({"m_bIsActive": true, "m_fDiffusionSpeed": 0.25})");
    EXPECT_TRUE(loaded.m_bIsActive);
    EXPECT_EQ(loaded.m_fDiffusionSpeed, 0.25f);
    EXPECT_EQ(loaded.m_fDistortionRange, 0.03f);

    // The same rule for another effect: level and width are read, and the correction stays at its
    // default of 800.
    const auto skin = base::fromJson<RealisticSkinEffect>(R"({"m_fLevel": 4, "m_fWidth": 2})");
    EXPECT_EQ(skin.m_fLevel, 4);
    EXPECT_EQ(skin.m_fWidth, 2);
    EXPECT_EQ(skin.m_fCorrection, 800);
}

}  // namespace
}  // namespace ovix::render
