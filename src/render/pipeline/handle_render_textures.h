#pragma once

#include <array>
#include <optional>
#include <string>

#include "host/gfx/command_buffer.h"
#include "host/gfx/render_context.h"
#include "render/pipeline/planar_reflection.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// Takes each camera's colour and depth targets from the pool every frame, names, binds and clears them, and copies
/// the final image to the camera's own target; an overlay camera borrows the main camera's. It also serves the
/// screen grab, the targets of the extra passes and their publication to the shaders. The camera renderer owns one.
/// Every operation leaves its command buffer empty. Main thread.
class HandleRenderTextures {
public:
    enum class ShaderPass { Copy = 0, ScreenStretch = 1 };

    /// Targets handed in by a host pipeline.
    struct StockTargetData {
        host::gfx::TargetRef m_pStockRenderTarget_Source;
        host::gfx::TargetRef m_pStockRenderTarget_Dest;
        host::gfx::TargetRef m_pStockRenderTarget_Depth;
        host::Vec2 m_vecBufferSize{};
    };

    static constexpr const char* m_strBufferName = "HandleRenderTextures";

    HandleRenderTextures();
    HandleRenderTextures(const HandleRenderTextures&) = delete;
    HandleRenderTextures& operator=(const HandleRenderTextures&) = delete;
    ~HandleRenderTextures();

    /// A pool target named `strName` followed by two blanks and "<width>X<height>".
    static host::Ref<host::gfx::RenderTarget> GetTemporaryRT(std::string_view strName, int nWidth, int nHight,
                                                             int nDepthBuffer, host::gfx::AnyFormat format);
    /// A 1 x 1 target cleared to (0, 0, 0, 0), for passes that do not run.
    static const host::Ref<host::gfx::RenderTarget>& BlackTexture();
    /// Gives the black texture back before the device goes.
    static void releaseBlackTexture();

    host::gfx::PixelFormat GetColorTargetFormat() const { return m_nFormat_Color; }
    void InitMaterial();
    bool EnableSceneCameraPostEffect(const host::gfx::Camera&) const { return true; }
    void CheckFormatSupported();

    /// The size of the camera's targets, in pixels.
    host::Vec2 GetRTResolution(KorvaneAdditionalCameraData& pCameraData, const KVPipelineSettings& settings) const;
    /// Gives back the targets that the camera took in its last set-up.
    void ClearUp(KorvaneAdditionalCameraData& pCameraData);

    /// Takes, binds and clears the camera's targets for this frame.
    void SetBuffer(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                   const KVPipelineSettings& settings);
    void SetBuffer_Normal(KorvaneAdditionalCameraData& pCameraData, const KVPipelineSettings& settings, int nPixelWidth,
                          int nPixelHeight);
    void SetBuffer_Overlay(KorvaneAdditionalCameraData& pCameraData, host::gfx::RenderContext& context);
    /// The set-up of a planar-reflection camera, into the record's own targets.
    void SetBuffer_Reflection(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                              const KVPipelineSettings& settings, PlanarReflection::DataForCamera& pDataForCamera);

    /// "_CameraDepthTexture" is the last frame's depth, or this frame's.
    void SetDepthDataToShader(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData, bool bLast);
    /// The final copy of `pRT` to the camera's own target, plain or stretched.
    void CopyRT2CT(KorvaneAdditionalCameraData& pCameraData, host::gfx::RenderContext& context,
                   const host::Ref<host::gfx::RenderTarget>& pRT, bool bNoFX);

    // The screen grab.
    bool IsNeedCopyScreen(KorvaneAdditionalCameraData& pCameraData);
    bool CheckIfNeedGrabTexture(const KVPipelineSettings& settings, KorvaneAdditionalCameraData& pCameraData);
    void DoGrabTexture(host::gfx::RenderContext& context, const KVPipelineSettings& settings,
                       KorvaneAdditionalCameraData& pCameraData);
    const host::Ref<host::gfx::RenderTarget>& grabTexture() const { return m_pGrabTextureBeforeTransparent; }

    // The extra passes' targets.
    bool IsRunMotionVectorTexture(KorvaneAdditionalCameraData& pCameraData, const KVPipelineSettings& settings);
    bool IsRunExtendDepthAndNormalsTexture(KorvaneAdditionalCameraData& pCameraData,
                                           const KVPipelineSettings& settings);
    void SetMotionVectorBuffer(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                               const KVPipelineSettings& settings);
    void SetRembrandtExtraShadowBuffer(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                       const KVPipelineSettings& settings);
    void ExtendDepthAndNormalsBuffer(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                     const KVPipelineSettings& settings);
    void DeleteRembrandtExtraShadowRT();
    const host::Ref<host::gfx::RenderTarget>& rembrandtExtraShadow() const { return m_pRembrandtExtraShadow; }
    /// Publishes the extra targets, with the black texture for each pass that does not run.
    void ExtraRenderTargetToShader(host::gfx::RenderContext& context, const KVPipelineSettings& settings,
                                   KorvaneAdditionalCameraData& pCameraData);

    void SetStockTarget(const host::gfx::TargetRef& source, const host::gfx::TargetRef& dest,
                        const host::gfx::TargetRef& depth, const host::Vec2& vecBufferSize);
    /// Null until the first `SetStockTarget`.
    const StockTargetData* GetStockTarget() const { return m_pStockTargetData ? &*m_pStockTargetData : nullptr; }

    /// Gives back the grab texture, the black texture and the face extra-shadow target.
    void Dispose();

private:
    /// Clears what is bound by the camera's clear flag: depth for flags 1 to 3, colour for 2 and 3 unless `overlay`.
    void recordClear(const host::gfx::Camera& camera, bool overlay);
    /// Binds colours and depth, and remembers them for the grab to bind again.
    void bindTargets(std::span<const host::gfx::TargetRef> colors, const host::gfx::TargetRef& depth);
    void setUpExtraTarget(host::gfx::RenderContext& context, const host::Ref<host::gfx::RenderTarget>& target);
    /// Builds "<prefix><camera name>)" in its slot's own storage.
    const std::string& targetName(std::string& slot, std::string_view prefix, std::string_view cameraName);

    host::gfx::CommandBuffer m_pCommandBuffer{m_strBufferName};
    std::array<host::gfx::TargetRef, 3> MRT_RenderTargetIdentifier;
    std::optional<StockTargetData> m_pStockTargetData;
    std::array<std::string, 3> m_RenderTexturesName;
    std::string m_RenderDepthRTName;
    host::gfx::PixelFormat m_nFormat_Color = host::gfx::PixelFormat::R16G16B16A16_SFloat;
    host::gfx::PixelFormat m_nFormat_Normal = host::gfx::PixelFormat::R16G16B16A16_SFloat;
    bool m_bCheckFormatSupportedDone = false;
    host::Ref<host::gfx::Material> m_pMaterial;
    host::Ref<host::gfx::RenderTarget> m_pGrabTextureBeforeTransparent;
    host::Ref<host::gfx::RenderTarget> m_pRembrandtExtraShadow;
    std::array<host::Plane, 6> m_FrustumPlanesData{};
    std::array<host::gfx::TargetRef, 3> m_BoundColors;  ///< What the camera's set-up bound.
    std::size_t m_nBoundColorCount = 0;
    host::gfx::TargetRef m_BoundDepth;
};

}  // namespace ovix::render
