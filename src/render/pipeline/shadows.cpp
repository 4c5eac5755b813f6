/*
 * Renders shadow maps into two depth atlases, one for directional cascades and one for spot and
 * point lights, and uploads the data for sampling them. Setup comes first, since it stores the
 * context, culling results and settings the later calls read; Render fills the atlases and Cleanup
 * releases them. Both paths size a grid of square tiles, take and clear the target, draw tile by
 * tile, then upload the projection matrices. Commands gather in one buffer, which ExecuteBuffer
 * submits before each draw.
 */
#include "render/pipeline/shadows.h"

#include <cmath>

#include "host/gfx/device.h"
#include "host/gfx/sample_scope.h"
#include "host/math/matrix.h"

namespace ovix::render {

namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId KVP_DirectionalShadowAtlas = "KVP_DirectionalShadowAtlas";
    gfx::PropertyId KVP_DirectionalShadowProjectionMatrix = "KVP_DirectionalShadowProjectionMatrix";
    gfx::PropertyId KVP_ShadowCascadeCullingSphere = "KVP_ShadowCascadeCullingSphere";
    gfx::PropertyId KVP_fShadowAtlasSize = "KVP_fShadowAtlasSize";
    gfx::PropertyId KVP_DirLightsShadowVanishData = "KVP_DirLightsShadowVanishData";
    gfx::PropertyId KVP_DirLightsShadowBaseData = "KVP_DirLightsShadowBaseData";
    gfx::PropertyId KVP_AdditionalShadowAtlas = "KVP_AdditionalShadowAtlas";
    gfx::PropertyId KVP_fShadowAtlasSize_AddLights = "KVP_fShadowAtlasSize_AddLights";
    gfx::PropertyId KVP_nEnableShadowAddLightsCount = "KVP_nEnableShadowAddLightsCount";
    gfx::PropertyId KVP_ShadowData_AddLights = "KVP_ShadowData_AddLights";
    gfx::PropertyId KVP_ViewportRange_AddLights = "KVP_ViewportRange_AddLights";
    gfx::PropertyId KVP_ShadowProjectionMatrix_AddLights = "KVP_ShadowProjectionMatrix_AddLights";
    gfx::SampleName sample = "Korvane Shadows";
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

// Strength 0 counts as not casting, so such a light is given no tile and no draw.
bool castsShadows(const gfx::Light& light) { return light.castsShadows && light.shadowStrength != 0; }

/// (bias, normal bias x 0.01, strength, 0), as the shaders read a light's shadow.
host::Vec4 shadowData(const gfx::Light& light) {
    return {light.shadowBias, light.shadowNormalBias * 0.01f, light.shadowStrength, 0};
}

}  // namespace

// The buffer can take its name from m_strBufferName because that member is declared first and so
// is constructed first; swapping the two declarations would read an unbuilt string.
Shadows::Shadows() : m_pCommandBuffer(m_strBufferName) {}

void Shadows::Setup(gfx::RenderContext& context, const gfx::CullingResults& cullingResults,
                    const ShadowSettings& shadowSettings) {
    m_pContext = context;
    m_pCullingResults = cullingResults;
    m_pShadowSettings = &shadowSettings;
}

void Shadows::Render(std::span<const host::Ref<KVPAdditionalLightData>> dirLights,
                     std::span<const host::Ref<KVPAdditionalLightData>> addLights, const KVPipelineSettings&) {
    RenderDirectionalShadows(dirLights);
    RenderAdditionalShadows(addLights);
}

void Shadows::Cleanup() {
    m_pCommandBuffer.releaseTemporary(uniforms().KVP_DirectionalShadowAtlas);
    // Mirrors the early return in RenderAdditionalShadows, which takes no atlas at a count of 0.
    // The count must therefore stay the same from Render to Cleanup.
    if (m_nAdditionalLightsShadowCount > 0) m_pCommandBuffer.releaseTemporary(uniforms().KVP_AdditionalShadowAtlas);
    ExecuteBuffer();
}

void Shadows::Dispose(bool) {
    // Released through the queue, which is the only place that can give a temporary back.
    m_pCommandBuffer.releaseTemporary(uniforms().KVP_DirectionalShadowAtlas);
    m_pCommandBuffer.releaseTemporary(uniforms().KVP_AdditionalShadowAtlas);
    ExecuteBuffer();
}

// Columns are the rounded-up square root of n, and rows are as many as n then needs. For n = 5
// that is 3 columns and 2 rows, ratio 2/3. An n below 1 is treated as 1, which keeps the divisions
// away from zero.
Shadows::AtlasLayout Shadows::AtlasScale(int n) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(n, 1)))));
    const int rows = static_cast<int>(std::ceil(static_cast<float>(std::max(n, 1)) / static_cast<float>(columns)));
    return {static_cast<float>(rows) / static_cast<float>(columns), columns};
}

Shadows::Atlas Shadows::atlasFor(int n, int authoredWidth) {
    const AtlasLayout layout = AtlasScale(n);
    // The width comes from the settings, which the debug panel sets from any number.
    const int width = gfx::targetSide(static_cast<float>(authoredWidth));
    // With 5 tiles and a width of 1536 this gives height 1024, tile 512, 3 columns and scale 1.5.
    // Scale later turns row offsets measured in column widths into fractions of the height.
    return {.width = width,
            .height = static_cast<int>(static_cast<float>(width) * layout.rowsOverColumns),
            .tile = width / layout.columns,
            .columns = layout.columns,
            .scale = 1 / layout.rowsOverColumns};
}

void Shadows::RenderDirectionalShadows(std::span<const host::Ref<KVPAdditionalLightData>> lights) {
    if (lights.empty()) return;
    const Uniforms& names = uniforms();
    const ShadowSettings& settings = *m_pShadowSettings;
    const int cascades = settings.cascadeCount();
    const Atlas atlas = atlasFor(static_cast<int>(lights.size()) * cascades, static_cast<int>(settings.m_AtlasSize));

    m_pCommandBuffer.takeTemporary(names.KVP_DirectionalShadowAtlas, atlas.width, atlas.height, 32,
                                   settings.m_nFilterMode, gfx::TargetFormat::Depth);
    // Old contents need no loading because the clear follows at once, but the result must be
    // stored for later sampling.
    m_pCommandBuffer.bind(names.KVP_DirectionalShadowAtlas, gfx::LoadAction::DontCare, gfx::StoreAction::Store);
    m_pCommandBuffer.clearTarget(true, false);
    gfx::SampleScope sample(m_pContext, m_pCommandBuffer, names.sample);

    int tiles = 0;
    for (const host::Ref<KVPAdditionalLightData>& lightData : lights) {
        // A skipped light uses no tiles, so the lights after it move up in the atlas. Their matrix
        // slots do not move, since those come from m_nIndex.
        if (!lightData || !castsShadows(*lightData->GetBelongLight())) continue;
        RenderDirectionalShadows_Inter(*lightData, atlas, tiles);
        tiles += cascades;
    }

    const bool soft = settings.m_nSoftShadowLevel != ShadowSettings::SoftShadowLevel::Off;
    const float filterRadius = soft ? settings.m_SoftShadowRange * 0.0001f : settings.m_ShadowJitterRange * 0.001f;
    m_pCommandBuffer.setMatrices(names.KVP_DirectionalShadowProjectionMatrix, m_ShadowProjectionMatrix_DirLights);
    m_pCommandBuffer.setVectors(names.KVP_DirLightsShadowVanishData, m_ShadowVanishData);
    m_pCommandBuffer.setVector(names.KVP_DirLightsShadowBaseData,
                               host::Vec4(static_cast<float>(cascades), filterRadius, 0, 0));
    sample.end();
}

void Shadows::RenderDirectionalShadows_Inter(KVPAdditionalLightData& lightData, const Atlas& atlas, int firstTile) {
    const Uniforms& names = uniforms();
    const ShadowSettings& settings = *m_pShadowSettings;
    const gfx::Light& light = *lightData.GetBelongLight();
    const LightmapDataForShadow& place = lightData.DataForShadow();
    const int cascades = settings.cascadeCount();
    for (int k = 0; k < cascades; ++k) {
        const gfx::ShadowView view = m_pCullingResults.directionalShadowView(
            place.m_nVisibleLightIndex, k, cascades, settings.m_vecCascadeRatios, atlas.width, light.shadowNearPlane);
        m_ShadowCascadeCullingSphere[k] = view.sphere;
        const int tile = firstTile + k;
        setTileViewport(atlas, tile);
        m_pCommandBuffer.setViewProjection(view.view, view.projection);
        m_pCommandBuffer.setVectors(names.KVP_ShadowCascadeCullingSphere, m_ShadowCascadeCullingSphere);
        m_pCommandBuffer.setFloat(names.KVP_fShadowAtlasSize, static_cast<float>(atlas.width));
        // The viewport and matrices sit in the command buffer while drawShadows goes straight to
        // the context, so the buffer has to be submitted first or the draw would miss this tile's
        // state.
        ExecuteBuffer();
        m_pContext.drawShadows(m_pCullingResults, place.m_nVisibleLightIndex, view);

        // The slot follows the light's index, the tile follows draw order; they may differ because
        // the matrix itself carries the tile position. With 4 cascades, index 2 and k = 1 give
        // slot 9. Slots outside 0 to 15 are not written.
        const int slot = place.m_nIndex * cascades + k;
        if (slot >= 0 && slot < maxDirectionalMatrices)
            m_ShadowProjectionMatrix_DirLights[slot] =
                ConvertToAtlasMatrix(view.projection * view.view, tile % atlas.columns, tile / atlas.columns, atlas);
        m_ShadowVanishData[k] = {lightData.m_fKeepShadowValueDis, lightData.m_fShadowReduceDis,
                                 glm::length(view.projection[2]), 0};
    }
}

void Shadows::RenderAdditionalShadows(std::span<const host::Ref<KVPAdditionalLightData>> lights) {
    if (m_nAdditionalLightsShadowCount <= 0) return;
    const Uniforms& names = uniforms();
    const ShadowSettings& settings = *m_pShadowSettings;
    // Sized from the tile count, not the list length, because a point light takes six tiles. One
    // spot and one point light need 7, which gives a 3 by 3 grid.
    const Atlas atlas = atlasFor(m_nAdditionalLightsShadowCount, static_cast<int>(settings.m_AtlasSize_Additional));

    m_pCommandBuffer.takeTemporary(names.KVP_AdditionalShadowAtlas, atlas.width, atlas.height, 32,
                                   settings.m_nFilterMode, gfx::TargetFormat::Depth);
    m_pCommandBuffer.bind(names.KVP_AdditionalShadowAtlas, gfx::LoadAction::DontCare, gfx::StoreAction::Store);
    m_pCommandBuffer.clearTarget(true, false);
    gfx::SampleScope sample(m_pContext, m_pCommandBuffer, names.sample);

    int tile = 0;
    for (const host::Ref<KVPAdditionalLightData>& lightData : lights) {
        if (tile >= maxAdditionalTiles) break;
        if (!lightData) continue;
        const gfx::LightType type = lightData->GetBelongLight()->type;
        if (type == gfx::LightType::Spot)
            tile = RenderSpotLightsShadows(*lightData, atlas, tile);
        else if (type == gfx::LightType::Point)
            tile = RenderPointLightsShadows(*lightData, atlas, tile);
    }

    m_pCommandBuffer.setFloat(names.KVP_fShadowAtlasSize_AddLights, static_cast<float>(atlas.width));
    m_pCommandBuffer.setInt(names.KVP_nEnableShadowAddLightsCount, m_nAdditionalLightsShadowCount);
    m_pCommandBuffer.setVectors(names.KVP_ShadowData_AddLights, m_ShadowData_AddLights);
    m_pCommandBuffer.setVectors(names.KVP_ViewportRange_AddLights, m_ViewportRange_AddLights);
    m_pCommandBuffer.setMatrices(names.KVP_ShadowProjectionMatrix_AddLights, m_ShadowProjectionMatrix_AddLights);
    sample.end();
}

int Shadows::RenderSpotLightsShadows(KVPAdditionalLightData& lightData, const Atlas& atlas, int tile) {
    const gfx::Light& light = *lightData.GetBelongLight();
    if (!castsShadows(light)) return tile;
    const int visibleIndex = lightData.DataForShadow().m_nVisibleLightIndex;
    drawAdditionalTile(light, visibleIndex, m_pCullingResults.spotShadowView(visibleIndex), atlas, tile);
    return tile + 1;
}

int Shadows::RenderPointLightsShadows(KVPAdditionalLightData& lightData, const Atlas& atlas, int tile) {
    const gfx::Light& light = *lightData.GetBelongLight();
    if (!castsShadows(light)) return tile;
    const int visibleIndex = lightData.DataForShadow().m_nVisibleLightIndex;
    // Widens each face by a texel and the normal bias, so that neighbouring faces meet without a seam.
    const float texel = 2.0f / static_cast<float>(atlas.tile);
    // A 90 degree face spans 2 units at distance 1, hence a texel of 2 / tile. atan gives the half
    // angle, 57.29578 converts it to degrees, and subtracting 90 leaves only the widening: about
    // 0.45 degrees for a 256 pixel tile with normal bias 0.
    const float fieldOfViewBias =
        std::atan(1 + texel + texel * light.shadowNormalBias * 1.4142136f) * 57.29578f * 2 - 90;
    int next = tile;
    // Running out of tiles ends the light part-way: starting at tile 60, faces 0 to 3 are drawn
    // and the last two are not.
    for (int face = 0; face < 6 && next < maxAdditionalTiles; ++face, ++next) {
        gfx::ShadowView view = m_pCullingResults.pointShadowView(visibleIndex, face, fieldOfViewBias);
        // Negating the view's y row mirrors the face vertically, which also reverses triangle
        // winding. Column 0 is left alone, which relies on the face's up axis having no x
        // component. Done before the call, so that the draw and the stored matrix agree.
        for (int column = 1; column < 4; ++column) host::element(view.view, 1, column) *= -1;
        drawAdditionalTile(light, visibleIndex, view, atlas, next);
    }
    return next;
}

void Shadows::drawAdditionalTile(const gfx::Light& light, int visibleIndex, const gfx::ShadowView& view,
                                 const Atlas& atlas, int tile) {
    setTileViewport(atlas, tile);
    m_pCommandBuffer.setViewProjection(view.view, view.projection);
    ExecuteBuffer();
    m_pContext.drawShadows(m_pCullingResults, visibleIndex, view);

    const int column = tile % atlas.columns;
    const int row = tile / atlas.columns;
    const float c = static_cast<float>(atlas.columns);
    m_ShadowProjectionMatrix_AddLights[tile] = ConvertToAtlasMatrix(view.projection * view.view, column, row, atlas);
    m_ShadowData_AddLights[tile] = shadowData(light);
    // Stored as (x min, x max, y min, y max) in atlas coordinates. In a grid of 3 columns and 2
    // rows, tile 4 sits at column 1, row 1, and scale 1.5 gives (1/3, 2/3, 1/2, 1).
    m_ViewportRange_AddLights[tile] = {static_cast<float>(column) / c, static_cast<float>(column + 1) / c,
                                       static_cast<float>(row) / c * atlas.scale,
                                       static_cast<float>(row + 1) / c * atlas.scale};
}

// Applied right to left: m projects, toUnit maps -1..1 to 0..1, and toTile shrinks and moves that
// into the tile. The corner (-1, -1) of tile 4 in a grid of 3 columns and 2 rows lands at (1/3,
// 1/2). The offsets sit in the fourth column and are multiplied by w, so they survive a
// perspective divide.
host::Mat4 Shadows::ConvertToAtlasMatrix(const host::Mat4& m, int column, int row, const Atlas& atlas) {
    host::Mat4 result = m;
    // Negated before the 0..1 mapping, so a depth d ends up as 1 - d, matching a buffer whose
    // depth runs the other way.
    if (gfx::device().capabilities.reversedDepth) host::setRow(result, 2, -host::row(m, 2));
    const float c = static_cast<float>(atlas.columns);
    host::Mat4 toUnit(1.0f);
    for (int i = 0; i < 3; ++i) {
        host::element(toUnit, i, i) = 0.5f;
        host::element(toUnit, i, 3) = 0.5f;
    }
    host::Mat4 toTile(1.0f);
    host::element(toTile, 0, 0) = 1 / c;
    host::element(toTile, 0, 3) = static_cast<float>(column) / c;
    host::element(toTile, 1, 1) = atlas.scale / c;
    host::element(toTile, 1, 3) = static_cast<float>(row) * atlas.scale / c;
    return toTile * toUnit * result;
}

// Splits the tile number into column and row just as the matrices do; the two have to agree, or
// lookups would land in another tile.
void Shadows::setTileViewport(const Atlas& atlas, int tile) {
    const float size = static_cast<float>(atlas.tile);
    const int column = tile % atlas.columns;
    const int row = tile / atlas.columns;
    m_pCommandBuffer.setViewport({static_cast<float>(column) * size, static_cast<float>(row) * size, size, size});
}

void Shadows::ExecuteBuffer() { m_pContext.executeAndClear(m_pCommandBuffer); }

}  // namespace ovix::render
