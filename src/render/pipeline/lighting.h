#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/gfx/render_context.h"
#include "render/pipeline/kvp_additional_light_data.h"
#include "render/pipeline/shadows.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;
class KVPipelineSettings;

/// Turns the lights that a camera sees into the shaders' fixed light arrays: four directional slots, slot 0 always the
/// main light, and 64 point and spot slots, with the per-object light index map, the shadow atlases and the camera's
/// god-ray lights. One per camera renderer; main thread.
///
/// A light's index code names it in the index map and to the god rays: 0 for the main light, slot + 10 for another
/// directional light, slot + 100 for a point or spot light, and -1 for one that is not packed.
class Lighting {
public:
    static constexpr int m_nMaxAdditionalLightsCount = 64;
    static constexpr int maxDirectionalLights = 4;

    Lighting() : m_pCommandBuffer(m_strBufferName) {}

    /// Right after the camera's culling: packs the lights and draws both shadow atlases.
    void Setup(host::gfx::RenderContext& context, const host::gfx::CullingResults& cullingResults,
               const KVPipelineSettings& settings, KorvaneAdditionalCameraData& cameraData);
    void SetupLightsData(const host::gfx::CullingResults& cullingResults, const KVPipelineSettings& settings,
                         KorvaneAdditionalCameraData& cameraData);
    /// An active, enabled sun, else the visible directional light that looks brightest; the first of equals wins.
    void FindMainLight(std::span<const host::Ref<host::gfx::Light>> visibleLights);
    /// One fixed white light from above, for previews.
    void SetupForPreview(host::gfx::RenderContext& context, const KVPipelineSettings& settings);
    /// Gives the camera's shadow atlases back, before its submission.
    void Cleanup() { m_pShadows.Cleanup(); }
    void Dispose(bool) { m_pShadows.Dispose(true); }

    /// Of the last packing; empty when there was none.
    const host::Ref<host::gfx::Light>& MainLight() const { return m_pMainLight; }
    const Shadows& shadows() const { return m_pShadows; }

private:
    /// Packs a point or spot light into the next additional slot.
    int packAdditional(const host::gfx::Light& light, KVPAdditionalLightData& lightData, float intensity,
                       bool hasCasters, int visibleIndex);
    /// Packs a directional light into its slot, or answers -1 when none is free.
    int packDirectional(const host::gfx::Light& light, KVPAdditionalLightData& lightData, float intensity,
                        bool hasCasters, int visibleIndex, const host::Ref<host::gfx::Camera>& camera);
    void sendToShaders();

    const std::string m_strBufferName = "Korvane Lighting";
    host::gfx::CommandBuffer m_pCommandBuffer;
    Shadows m_pShadows;
    std::vector<host::Ref<KVPAdditionalLightData>> m_LightmapDataForShadowList_DirLights;
    std::vector<host::Ref<KVPAdditionalLightData>> m_LightmapDataForShadowList_AddLights;
    std::array<host::Vec4, maxDirectionalLights> m_DirLightsBaseData{};
    std::array<host::Vec4, maxDirectionalLights> m_DirLightsDirection{};
    std::array<host::Vec4, maxDirectionalLights> m_DirLightsColor{};
    std::array<host::Vec4, m_nMaxAdditionalLightsCount> m_AdditionalLightsPos{};
    std::array<host::Vec4, m_nMaxAdditionalLightsCount> m_AdditionalLightsDirection{};
    std::array<host::Vec4, m_nMaxAdditionalLightsCount> m_AdditionalLightsColor{};
    std::array<host::Vec4, m_nMaxAdditionalLightsCount> m_AdditionalLightsExData{};
    std::vector<int> indexMap_Dir;
    std::vector<int> indexMap_Add;
    host::Ref<host::gfx::Light> m_pMainLight;

    // The running counts of the packing in progress.
    int m_nDirLightsCount = 0;
    int m_nNextDirSlot = 1;  ///< The next free slot for a directional light other than the main one.
    int m_nShadowTiles = 0;  ///< Additional atlas tiles given to lights that have casters in view.
    int m_nLightsWithShadow = 0;
};

}  // namespace ovix::render
