/*
 * Packs a camera's visible lights into fixed arrays and records them for the shaders. Setup sets
 * the order: the shadows take the culling results, SetupLightsData picks the main light and gives
 * each visible light a slot and code, the shadows draw from the lists this filled, and the command
 * buffer runs last. The counts and lists are members that start afresh with each packing, while
 * the arrays keep old entries in slots that aren't written.
 */
#include "render/pipeline/lighting.h"

#include <cmath>

#include "host/gfx/render_settings.h"
#include "host/math/scalar.h"
#include "render/character/face_rembrandt_ref_dir.h"
#include "render/pipeline/color_type_change.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/kv_pipeline_settings.h"
#include "render/pipeline/lights_data.h"

namespace ovix::render {

namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId _LightColor0 = "_LightColor0";
    gfx::PropertyId KVP_HasALightWithShadow = "KVP_HasALightWithShadow";
    gfx::PropertyId KVP_DirLightsCount = "KVP_DirLightsCount";
    gfx::PropertyId KVP_DirLightsBaseData = "KVP_DirLightsBaseData";
    gfx::PropertyId KVP_DirLightsDirection = "KVP_DirLightsDirection";
    gfx::PropertyId KVP_DirLightsColor = "KVP_DirLightsColor";
    gfx::PropertyId KVP_nAdditionalLightsCount = "KVP_nAdditionalLightsCount";
    gfx::PropertyId KVP_AdditionalLightsPos = "KVP_AdditionalLightsPos";
    gfx::PropertyId KVP_AdditionalLightsDirection = "KVP_AdditionalLightsDirection";
    gfx::PropertyId KVP_AdditionalLightsColor = "KVP_AdditionalLightsColor";
    gfx::PropertyId KVP_AdditionalLightsExData = "KVP_AdditionalLightsExData";
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr float halfDegreesToRadians = host::degreesToRadians / 2;
// The code ranges can't overlap: 0 for the main light, 11 to 13 for directional slots 1 to 3, and
// 100 to 163 for the 64 additional slots.
constexpr int mainLightCode = 0;
constexpr int directionalCodeBase = 10;
constexpr int additionalCodeBase = 100;

/// Its strength when it casts shadows at all, else 0.
float shadowStrengthOf(const gfx::Light& light) {
    // 0 stands for "no shadow": packAdditional counts no atlas tiles for such a light.
    return light.castsShadows && light.shadowStrength != 0 ? light.shadowStrength : 0;
}

}  // namespace

void Lighting::Setup(gfx::RenderContext& context, const gfx::CullingResults& cullingResults,
                     const KVPipelineSettings& settings, KorvaneAdditionalCameraData& cameraData) {
    // Must come before the packing, which writes the additional shadow count into m_pShadows, and
    // Render must follow it, as it reads both lists.
    m_pShadows.Setup(context, cullingResults, *settings.m_pShadowSettings);
    SetupLightsData(cullingResults, settings, cameraData);
    m_pShadows.Render(m_LightmapDataForShadowList_DirLights, m_LightmapDataForShadowList_AddLights, settings);
    // The light arrays and counts were only recorded until now; this hands them over and leaves
    // the buffer empty for the next use.
    context.executeAndClear(m_pCommandBuffer);
}

void Lighting::FindMainLight(std::span<const host::Ref<gfx::Light>> visibleLights) {
    m_pMainLight = nullptr;
    const host::Ref<gfx::Light>& sun = gfx::renderSettings().sun;
    if (sun && sun->sceneObject().activeInHierarchy() && sun->enabled()) {
        m_pMainLight = sun;
    } else {
        // Starts below 0 so that a light whose value is 0 can still become the main light.
        float best = -1;
        for (const host::Ref<gfx::Light>& light : visibleLights) {
            if (!light || light->type != gfx::LightType::Directional) continue;
            const float value = ColorTypeChange::GetColorValue_Simple(light->color) * light->intensity;
            if (value > best) {
                best = value;
                m_pMainLight = light;
            }
        }
    }
    // Goes to the globals at once, not through the command buffer, and uses the light's own
    // intensity without the flashing multiplier that m_DirLightsColor carries.
    if (m_pMainLight) gfx::globals().setColor(uniforms()._LightColor0, m_pMainLight->color * m_pMainLight->intensity);
}

void Lighting::SetupLightsData(const gfx::CullingResults& cullingResults, const KVPipelineSettings& settings,
                               KorvaneAdditionalCameraData& cameraData) {
    const std::span<const host::Ref<gfx::Light>> lights = cullingResults.lights();
    FindMainLight(lights);
    const host::Ref<gfx::Camera>& camera = cameraData.GetBelongCamera();
    // Without a camera, distance fading is measured from the origin.
    const host::Vec3 eyePos = camera ? camera->transform().position() : host::Vec3();
    const std::span<int> indexMap = cullingResults.lightIndexMap();

    indexMap_Dir.clear();
    indexMap_Add.clear();
    m_LightmapDataForShadowList_DirLights.clear();
    m_LightmapDataForShadowList_AddLights.clear();
    cameraData.m_LightsForGodRayList.clear();
    m_pShadows.setAdditionalLightsShadowCount(0);
    m_nDirLightsCount = 0;
    // Slot 0 is held for the main light, wherever it comes in the visible order, so the others
    // start at 1.
    m_nNextDirSlot = 1;
    m_nShadowTiles = 0;
    m_nLightsWithShadow = 0;

    for (int v = 0; v < static_cast<int>(lights.size()); ++v) {
        const host::Ref<gfx::Light>& light = lights[v];
        int code = -1;
        if (light) {
            host::Ref<KVPAdditionalLightData> lightData = light->sceneObject().getComponent<KVPAdditionalLightData>();
            if (!lightData) {
                lightData = light->sceneObject().addComponent<KVPAdditionalLightData>();
                // A new component's recorded switch is false, so without this the next
                // RunAutoTurnOff would turn a point or spot light off. Auto turn-off is on by
                // default, so such a light fades from 10 units and is dark from 13. A component
                // that already exists isn't recorded again and keeps its own values.
                lightData->DoRecord();
            }
            const float intensity = lightData->GetLightIntensity(eyePos);
            // Empty bounds mean that no caster matters for this light: it is still packed for
            // lighting, but joins no shadow list.
            const bool hasCasters = cullingResults.shadowCasterBounds(v).has_value();
            const bool additional = light->type == gfx::LightType::Spot || light->type == gfx::LightType::Point;
            // With all 64 slots taken, a point or spot light fails both tests and keeps code -1,
            // as does a light of any other type.
            if (additional && static_cast<int>(indexMap_Add.size()) < m_nMaxAdditionalLightsCount)
                code = packAdditional(*light, *lightData, intensity, hasCasters, v);
            else if (light->type == gfx::LightType::Directional && m_nDirLightsCount < maxDirectionalLights)
                code = packDirectional(light, *lightData, intensity, hasCasters, v, camera);
            // Listed even when it was not packed; storing -1 then replaces the code of an earlier
            // packing.
            if (lightData->m_bOnGodRay) {
                lightData->GodRayData().m_nLightIndex = code;
                cameraData.m_LightsForGodRayList.push_back(lightData);
            }
        }
        // By visible index, so that a light left out shifts no other light's code.
        if (v < static_cast<int>(indexMap.size())) indexMap[v] = code;
    }

    // Set again for each packing, because SetupForPreview switches it off for all shaders.
    LightsData::OnLightsPerObject(settings.m_pLightsData->m_bLightsPerObject);
    sendToShaders();
}

// The caller has checked that a slot is free. The slot is the size of indexMap_Add, which grows
// only at the end, so one call fills the same index in all four arrays.
int Lighting::packAdditional(const gfx::Light& light, KVPAdditionalLightData& lightData, float intensity,
                             bool hasCasters, int visibleIndex) {
    const int slot = static_cast<int>(indexMap_Add.size());
    const bool spot = light.type == gfx::LightType::Spot;
    const host::Vec3 position = light.transform().position();
    // The fourth component tells the types apart, 2 for spot and 1 for point; the direction's
    // fourth component carries the range.
    m_AdditionalLightsPos[slot] = {position, spot ? 2.0f : 1.0f};
    m_AdditionalLightsDirection[slot] = {spot ? light.transform().forward() : host::Vec3(), light.range};
    m_AdditionalLightsColor[slot] = {light.color.r * intensity, light.color.g * intensity, light.color.b * intensity,
                                     light.color.a};

    // Tiles go, in order, only to lights whose casters the shadow pass will draw, so that the slot written here is
    // the tile that the pass gives the light. The count keeps every shadowed light, as the atlas is sized by it.
    const float strength = shadowStrengthOf(light);
    // A point light takes one tile for each cube face. A spot, a point and a spot light, all with
    // shadows and casters, get slots 0, 1 and 7.
    const int tiles = spot ? 1 : 6;
    float shadowSlot = -1;
    float shadowStrength = 0;
    if (strength != 0) {
        m_pShadows.setAdditionalLightsShadowCount(m_pShadows.AdditionalLightsShadowCount() + tiles);
        if (hasCasters) {
            // Once the tiles have run out, the light keeps slot -1 and strength 0: it still
            // lights, but without a shadow.
            if (m_nShadowTiles < Shadows::maxAdditionalTiles) {
                shadowSlot = static_cast<float>(m_nShadowTiles);
                shadowStrength = strength;
            }
            m_nShadowTiles += tiles;
        }
    }
    host::Vec2 cone{0, 0};
    if (spot) {
        const float outer = std::cos(light.outerAngle * halfDegreesToRadians);
        // Scale and offset for a linear falloff: cosine * k - outer * k is 0 at the outer edge and
        // 1 at the inner. Angles of 90 and 60 give cosines 0.707 and 0.866, so k is about 6.29 and
        // the offset -4.45. The floor of 0.001 limits k to 1000 when both angles are equal.
        const float k = 1 / std::max(std::cos(light.innerAngle * halfDegreesToRadians) - outer, 0.001f);
        cone = {k, -outer * k};
    }
    m_AdditionalLightsExData[slot] = {cone, shadowSlot, shadowStrength};

    if (hasCasters) {
        lightData.DataForShadow() = {visibleIndex, slot};
        m_LightmapDataForShadowList_AddLights.emplace_back(&lightData);
        ++m_nLightsWithShadow;
    }
    const int code = slot + additionalCodeBase;
    indexMap_Add.push_back(code);
    return code;
}

int Lighting::packDirectional(const host::Ref<gfx::Light>& pLight, KVPAdditionalLightData& lightData, float intensity,
                              bool hasCasters, int visibleIndex, const host::Ref<gfx::Camera>& camera) {
    const gfx::Light& light = *pLight;
    const bool isMain = m_pMainLight.get() == &light;
    const int slot = isMain ? 0 : m_nNextDirSlot;
    // Turned down before anything is counted, so a surplus light doesn't use up the place of a
    // main light that comes later in the visible order.
    if (slot >= maxDirectionalLights) return -1;
    m_DirLightsBaseData[slot] = {light.shadowBias, light.shadowNormalBias * 0.01f, shadowStrengthOf(light), 0};
    const host::Vec3 forward = light.transform().forward();
    m_DirLightsDirection[slot] = {forward, 0};
    m_DirLightsColor[slot] = (light.color * intensity).toVec4();

    if (hasCasters) {
        lightData.DataForShadow() = {visibleIndex, slot};
        // Putting the main light in front keeps the list in ascending slot order, since the others
        // arrive with rising slots.
        auto& list = m_LightmapDataForShadowList_DirLights;
        if (isMain)
            list.emplace(list.begin(), &lightData);
        else
            list.emplace_back(&lightData);
        ++m_nLightsWithShadow;
    }
    const int code = isMain ? mainLightCode : slot + directionalCodeBase;
    indexMap_Dir.push_back(code);
    // Negated, so the direction passed on points towards the light.
    FaceRembrandtRefDir::AddDataToLightingDataMap(camera, pLight, -forward, slot);
    ++m_nDirLightsCount;
    // Only the other lights advance the slot. Visible order A, main, B gives slots 1, 0, 2, with
    // no gap where the main light came.
    if (slot != 0) ++m_nNextDirSlot;
    return code;
}

// Only records; Setup executes the buffer. The counts go out every time, but the arrays, always at
// full length, only when their count is above 0. KVP_HasALightWithShadow receives the number of
// lights with casters, not just 0 or 1.
void Lighting::sendToShaders() {
    const Uniforms& names = uniforms();
    const int additionalCount = static_cast<int>(indexMap_Add.size());
    m_pCommandBuffer.setInt(names.KVP_HasALightWithShadow, m_nLightsWithShadow);
    m_pCommandBuffer.setInt(names.KVP_DirLightsCount, m_nDirLightsCount);
    if (m_nDirLightsCount > 0) {
        m_pCommandBuffer.setVectors(names.KVP_DirLightsBaseData, m_DirLightsBaseData);
        m_pCommandBuffer.setVectors(names.KVP_DirLightsDirection, m_DirLightsDirection);
        m_pCommandBuffer.setVectors(names.KVP_DirLightsColor, m_DirLightsColor);
    }
    m_pCommandBuffer.setInt(names.KVP_nAdditionalLightsCount, additionalCount);
    if (additionalCount > 0) {
        m_pCommandBuffer.setVectors(names.KVP_AdditionalLightsPos, m_AdditionalLightsPos);
        m_pCommandBuffer.setVectors(names.KVP_AdditionalLightsDirection, m_AdditionalLightsDirection);
        m_pCommandBuffer.setVectors(names.KVP_AdditionalLightsColor, m_AdditionalLightsColor);
        m_pCommandBuffer.setVectors(names.KVP_AdditionalLightsExData, m_AdditionalLightsExData);
    }
}

// Needs no culling results and draws no shadows. The explicit counts replace those that an earlier
// camera left in the shaders; without them, its additional lights would still count in the
// preview.
void Lighting::SetupForPreview(gfx::RenderContext& context, const KVPipelineSettings&) {
    const Uniforms& names = uniforms();
    m_DirLightsDirection[0] = {glm::normalize(host::Vec3(-1, 1, -1)), 0};
    m_DirLightsColor[0] = host::colors::white.toVec4();
    LightsData::OnLightsPerObject(false);
    m_pCommandBuffer.setInt(names.KVP_HasALightWithShadow, 0);
    m_pCommandBuffer.setInt(names.KVP_DirLightsCount, 1);
    m_pCommandBuffer.setVectors(names.KVP_DirLightsDirection, m_DirLightsDirection);
    m_pCommandBuffer.setVectors(names.KVP_DirLightsColor, m_DirLightsColor);
    m_pCommandBuffer.setInt(names.KVP_nAdditionalLightsCount, 0);
    context.executeAndClear(m_pCommandBuffer);
}

}  // namespace ovix::render
