#pragma once

#include <array>
#include <span>
#include <string>

#include "host/gfx/render_context.h"
#include "render/pipeline/kvp_additional_light_data.h"
#include "render/pipeline/shadow_settings.h"

namespace ovix::render {

class KVPipelineSettings;

/// Draws the two shadow atlases of one camera: the directional lights' cascades, and a tile for each spot light and
/// six for each point light. Owned by the camera renderer's lighting, which packs the lights between `Setup` and
/// `Render`. The atlases are temporary targets from `Render` to `Cleanup`. Main thread.
class Shadows {
public:
    static constexpr int maxDirectionalMatrices = 16;  ///< Four slots of four cascades.
    static constexpr int maxCascades = 4;
    static constexpr int maxAdditionalTiles = 64;

    Shadows();

    /// Keeps what the current camera's `Render` works with.
    void Setup(host::gfx::RenderContext& context, const host::gfx::CullingResults& cullingResults,
               const ShadowSettings& shadowSettings);
    /// The lists hold the lights whose casters have bounds in this culling, the main light first.
    void Render(std::span<const host::Ref<KVPAdditionalLightData>> dirLights,
                std::span<const host::Ref<KVPAdditionalLightData>> addLights, const KVPipelineSettings& settings);
    /// Gives both atlases back; with the camera's submission.
    void Cleanup();
    void Dispose(bool disposing);

    /// Tiles of the spot and point atlas for the current camera; the lighting counts them as it packs.
    int AdditionalLightsShadowCount() const { return m_nAdditionalLightsShadowCount; }
    void setAdditionalLightsShadowCount(int count) { m_nAdditionalLightsShadowCount = count; }

private:
    /// Rows over columns, and columns, of a layout of `n` square tiles.
    struct AtlasLayout {
        float rowsOverColumns = 1;
        int columns = 1;
    };
    /// Where tiles fall in an atlas of some width.
    struct Atlas {
        int width = 0;
        int height = 0;
        int tile = 0;  ///< Pixels, square.
        int columns = 1;
        float scale = 1;  ///< Columns over rows.
    };

    static AtlasLayout AtlasScale(int n);
    static Atlas atlasFor(int n, int width);
    void RenderDirectionalShadows(std::span<const host::Ref<KVPAdditionalLightData>> lights);
    /// Draws the light's cascades from tile `firstTile` on.
    void RenderDirectionalShadows_Inter(KVPAdditionalLightData& lightData, const Atlas& atlas, int firstTile);
    void RenderAdditionalShadows(std::span<const host::Ref<KVPAdditionalLightData>> lights);
    /// Each answers the next free tile.
    int RenderSpotLightsShadows(KVPAdditionalLightData& lightData, const Atlas& atlas, int tile);
    int RenderPointLightsShadows(KVPAdditionalLightData& lightData, const Atlas& atlas, int tile);
    /// Draws one tile of the additional atlas and writes its entries.
    void drawAdditionalTile(const host::gfx::Light& light, int visibleIndex, const host::gfx::ShadowView& view,
                            const Atlas& atlas, int tile);
    static host::Mat4 ConvertToAtlasMatrix(const host::Mat4& m, int column, int row, const Atlas& atlas);
    void setTileViewport(const Atlas& atlas, int tile);
    void ExecuteBuffer();

    const std::string m_strBufferName = "Korvane Shadows";
    host::gfx::CommandBuffer m_pCommandBuffer;
    host::gfx::RenderContext m_pContext;
    host::gfx::CullingResults m_pCullingResults;
    const ShadowSettings* m_pShadowSettings = nullptr;

    std::array<host::Mat4, maxDirectionalMatrices> m_ShadowProjectionMatrix_DirLights{};
    std::array<host::Vec4, maxCascades> m_ShadowCascadeCullingSphere{};
    std::array<host::Vec4, maxCascades> m_ShadowVanishData{};
    int m_nAdditionalLightsShadowCount = 0;
    std::array<host::Mat4, maxAdditionalTiles> m_ShadowProjectionMatrix_AddLights{};
    std::array<host::Vec4, maxAdditionalTiles> m_ShadowData_AddLights{};
    std::array<host::Vec4, maxAdditionalTiles> m_ViewportRange_AddLights{};
};

}  // namespace ovix::render
