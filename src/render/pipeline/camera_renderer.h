#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "host/gfx/render_context.h"
#include "render/pipeline/frame_skip.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/post_fx.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;
class Lighting;

/// Draws one camera: culling, lights and shadows, targets, the depth prepass, the geometry by pass tag with the sky
/// and an optional screen grab between two halves, the post chain, and frame skipping. The pipeline owns one.
/// Its command buffer is empty between operations. Main thread.
class CameraRenderer {
public:
    static constexpr const char* m_strBufferName = "Korvane Render Camera";

    /// The tags of the geometry draw, by pass index; index 0 is the tag of passes that declare none.
    static const std::array<host::gfx::PassTag, 7>& m_DefaultShaderTagId();
    /// Set by nothing in the pipeline.
    static host::Ref<host::gfx::Material> m_pShowOverdrawMaterial_Transparent;
    /// Filled and used by the motion-vector pass.
    static host::Ref<host::gfx::Material> m_MotionVectorMaterial_NewObj;

    CameraRenderer();
    CameraRenderer(const CameraRenderer&) = delete;
    CameraRenderer& operator=(const CameraRenderer&) = delete;
    ~CameraRenderer();

    /// Draws an ordinary camera.
    void Render(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                const KVPipelineSettings& settings);
    /// Draws everything in view with the override material, over the named passes; no lights, targets or post chain.
    void SpecialRenderCamera(host::gfx::RenderContext& context, host::gfx::Camera& pCamera,
                             const KVPipelineSettings& settings, std::span<const std::string> pLightModeNameList,
                             const host::Ref<host::gfx::Material>& pOverrideMaterial,
                             std::uint32_t nRenderingLayerMask);
    /// Draws a planar-reflection camera into the record's textures, with inverted culling.
    void RenderReflectionObjs(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                              const KVPipelineSettings& settings, PlanarReflection::DataForCamera& pDataForCamera);
    /// The ordinary path without frame skip, depth prepass or resolution test.
    void RenderPreview(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                       const KVPipelineSettings& settings);

    // The extra passes, which run before the camera's own render.
    void RembrandtExtraShadowCamera(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                    const KVPipelineSettings& settings);
    void RenderMotionVectorCamera(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                  const KVPipelineSettings& settings);
    void ExtendDepthAndNormalsCamera(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                     const KVPipelineSettings& settings);

    /// False when the camera gives no culling parameters.
    bool DoCulling(host::gfx::CullingResults& cullingResults, host::gfx::RenderContext& context,
                   const host::gfx::Camera& pCamera, const KVPipelineSettings& settings);
    void DoCameraClear(host::gfx::RenderContext& context, const host::gfx::Camera& pCamera);
    void ShowTargetShaderPass(const host::gfx::CullingResults& cullingResults, host::gfx::RenderContext& context,
                              KorvaneAdditionalCameraData& pCameraData, const KVPipelineSettings& settings,
                              host::gfx::PassTag strPassName, bool bPerObjectData,
                              const host::gfx::QueueRange& pQueueRange);
    void DrawGeometrys(const host::gfx::CullingResults& cullingResults, host::gfx::RenderContext& context,
                       KorvaneAdditionalCameraData& pCameraData, const KVPipelineSettings& settings, bool bShowSkyBox,
                       bool bPerObjectData, bool bOnlyFirstShaderTagId);
    void DrawGeometrysByRenderLayers(const host::gfx::CullingResults& cullingResults, host::gfx::RenderContext& context,
                                     host::gfx::DrawSettings& drawingSettings, const host::gfx::Camera& pCamera,
                                     std::uint32_t renderingLayerMask);
    void Submit(host::gfx::RenderContext& context, bool bWithLight);
    void Dispose(bool disposing);

    host::gfx::CommandBuffer m_pCommandBuffer{m_strBufferName};
    host::gfx::CullingResults m_pCullingResults;
    std::unique_ptr<Lighting> m_pLighting;
    PostFX m_pPostFX;
    HandleRenderTextures m_pHandleRenderTextures;
    FrameSkip m_pFrameSkip;

private:
    host::gfx::PerObject perObjectData(const KVPipelineSettings& settings, bool wanted) const;
    void drawScene(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                   const KVPipelineSettings& settings);
    /// Runs `draw` inside the sample "Korvane Render Camera", then closes the sample and submits with lights however
    /// `draw` ends; should it throw, what it left recorded is dropped first and the exception goes on.
    template <class Draw>
    void inCameraSample(host::gfx::RenderContext& context, Draw&& draw);

    host::gfx::DrawSettings m_DrawSettings;  ///< Refilled for each draw, so that drawing allocates nothing.
};

}  // namespace ovix::render
