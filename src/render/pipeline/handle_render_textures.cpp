#include "render/pipeline/handle_render_textures.h"

#include <fmt/format.h>

#include "base/immortal.h"
#include "host/app/log.h"
#include "host/gfx/device.h"
#include "host/gfx/immediate.h"
#include "host/gfx/sample_scope.h"
#include "host/scene/scene_object.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/frame_pass_queries.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/release_target.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::CameraType;
using host::gfx::PixelFormat;
using host::gfx::RenderTarget;
using host::gfx::TargetFormat;
using host::gfx::TargetRef;
using RenderType = KorvaneAdditionalCameraData::CameraRenderType;

struct Uniforms {
    host::gfx::PropertyId currentCameraResolution{"KVP_CurrentCameraResolution"};
    host::gfx::PropertyId cameraDepthTexture{"_CameraDepthTexture"};
    host::gfx::PropertyId screenStretch{"m_ScreenStretch_HandleRenderTextures"};
    host::gfx::PropertyId grabDepth{"KVP_HandleRenderTextures_DepthTex"};
    host::gfx::PropertyId grabTexture{"KVP_GrabTexture"};
    host::gfx::PropertyId extendDepthAndNormals{"_ExtendDepthAndNormalsTexture"};
    host::gfx::PropertyId motionVector{"KVP_MotionVectorRT"};
    host::gfx::PropertyId faceExtraShadow{"_FaceRembrandtExtraShadow"};
    host::gfx::PropertyId faceFarClipPlane{"m_Rembrandt_FarClipPlane"};
    host::gfx::SampleName cameraClear{"Camera Clear"};
    host::gfx::SampleName copyOverlay{"Copy CameraTarget(Overlay)"};
    host::gfx::SampleName copyCameraTarget{"Copy CameraTarget"};
    host::gfx::SampleName grab{"Grab Texture"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

Ref<RenderTarget>& blackTexture() {
    static base::Immortal<Ref<RenderTarget>> m_pBlackTexture;
    return *m_pBlackTexture;
}

bool ownsItsTargets(const host::gfx::Camera& camera) {
    return camera.type == CameraType::SceneView || camera.type == CameraType::Preview || !camera.target;
}

}  // namespace

HandleRenderTextures::HandleRenderTextures() = default;
HandleRenderTextures::~HandleRenderTextures() = default;

Ref<RenderTarget> HandleRenderTextures::GetTemporaryRT(std::string_view strName, int nWidth, int nHight,
                                                       int nDepthBuffer, host::gfx::AnyFormat format) {
    Ref<RenderTarget> target = host::gfx::targetPool().take(nWidth, nHight, nDepthBuffer, format);
    // Formatted on the stack and copied into the target's own storage, so a warm frame allocates nothing.
    fmt::memory_buffer name;
    fmt::format_to(std::back_inserter(name), "{}  {}X{}", strName, nWidth, nHight);
    target->rename(std::string_view(name.data(), name.size()));
    return target;
}

const Ref<RenderTarget>& HandleRenderTextures::BlackTexture() {
    Ref<RenderTarget>& texture = blackTexture();
    if (!texture || !host::gfx::targetPool().isOnLoan(texture)) {
        texture = GetTemporaryRT("Black Texture", 1, 1, 0, TargetFormat::Default);
        // A reused pool target may hold any colour.
        host::gfx::immediate::clear(texture, host::colors::clear);
    }
    return texture;
}

void HandleRenderTextures::releaseBlackTexture() { releaseTarget(blackTexture()); }

void HandleRenderTextures::InitMaterial() {
    if (!m_pMaterial)
        m_pMaterial = host::makeAsset<host::gfx::Material>(host::gfx::Shader::find("Hidden/KVP/HandleRenderTextures"));
}

void HandleRenderTextures::CheckFormatSupported() {
    if (m_bCheckFormatSupportedDone) return;
    m_bCheckFormatSupportedDone = true;
    const host::gfx::Device& device = host::gfx::device();
    if (device.canRenderTo(PixelFormat::R16G16B16A16_SFloat)) return;
    for (const PixelFormat fallback : {PixelFormat::R8G8B8A8_UNorm, PixelFormat::B8G8R8A8_UNorm}) {
        if (device.canRenderTo(fallback)) {
            m_nFormat_Color = m_nFormat_Normal = fallback;
            return;
        }
    }
    host::logError("m_nFormat_Color和m_nFormat_Normal 没找到可兼容的格式！！！");
}

host::Vec2 HandleRenderTextures::GetRTResolution(KorvaneAdditionalCameraData& pCameraData,
                                                 const KVPipelineSettings& settings) const {
    const host::gfx::Camera& camera = *pCameraData.GetBelongCamera();
    host::Vec2 size(static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
    if (camera.type != CameraType::SceneView) {
        if (camera.target)
            size = host::Vec2(static_cast<float>(camera.target->width()), static_cast<float>(camera.target->height()));
        else
            size = size * KorvanePipeline::ScreenScaleValue() * settings.m_pBasicData->m_fResolutionScale;
    }
    const float shorter = std::min(size.x, size.y);
    const auto minimum = static_cast<float>(pCameraData.m_nMinResolution);
    if (shorter < minimum && shorter > 0) size *= minimum / shorter;
    return size;
}

void HandleRenderTextures::ClearUp(KorvaneAdditionalCameraData& pCameraData) {
    // Only what the pipeline took goes back; borrowed targets and the camera's own texture stay with their owners.
    for (int slot = 0; slot < 3; ++slot) pCameraData.releaseRenderTexture(slot);
    pCameraData.releaseRenderDepthRT();
}

void HandleRenderTextures::SetBuffer(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                     const KVPipelineSettings& settings) {
    const host::gfx::Camera& camera = *pCameraData.GetBelongCamera();
    m_pCommandBuffer.setVector(
        uniforms().currentCameraResolution,
        host::Vec2(static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())));
    context.setUpCamera(camera);
    CheckFormatSupported();
    ClearUp(pCameraData);
    m_nBoundColorCount = 0;
    m_BoundDepth = nullptr;

    const bool overlay = pCameraData.m_nCameraRenderType == RenderType::Overlay;
    if (overlay) {
        SetBuffer_Overlay(pCameraData, context);
    } else if (pCameraData.CameraUsage() == KorvaneAdditionalCameraData::CameraUsageEnum::None) {
        const auto& keepEngineTarget = KorvaneAdditionalCameraData::UseOriginRTCameraNameMap();
        const bool keeps = std::ranges::any_of(
            keepEngineTarget, [&](const auto& entry) { return entry.second == camera.sceneObject().name(); });
        if (!keeps) {
            const host::Vec2Int size = host::gfx::targetSize(GetRTResolution(pCameraData, settings));
            pCameraData.CheckResolutionChange(host::Vec2(size));
            SetBuffer_Normal(pCameraData, settings, size.x, size.y);
        }
    }
    if (!pCameraData.m_bIsResolutionChanged) {
        host::gfx::SampleScope sample(context, m_pCommandBuffer, uniforms().cameraClear);
        recordClear(camera, overlay);
        sample.end();
    }
    context.executeAndClear(m_pCommandBuffer);
}

void HandleRenderTextures::recordClear(const host::gfx::Camera& camera, bool overlay) {
    const auto flag = static_cast<int>(camera.clearMode);
    const bool depth = (flag & 3) != 0;
    const bool color = (flag & 2) != 0 && !overlay;
    if (depth || color) m_pCommandBuffer.clearTarget(depth, color, camera.background);
}

const std::string& HandleRenderTextures::targetName(std::string& slot, std::string_view prefix,
                                                    std::string_view cameraName) {
    slot.assign(prefix);
    slot.append(cameraName);
    slot.push_back(')');
    return slot;
}

void HandleRenderTextures::bindTargets(std::span<const TargetRef> colors, const TargetRef& depth) {
    m_nBoundColorCount = colors.size();
    std::ranges::copy(colors, m_BoundColors.begin());
    m_BoundDepth = depth;
    m_pCommandBuffer.bind(colors, depth);
}

void HandleRenderTextures::SetBuffer_Normal(KorvaneAdditionalCameraData& pCameraData,
                                            const KVPipelineSettings& settings, int nPixelWidth, int nPixelHeight) {
    const host::gfx::Camera& camera = *pCameraData.GetBelongCamera();
    const std::string& cameraName = pCameraData.CameraName();
    const bool multipleTargets = settings.m_pCameraSetting->m_OnMRT;
    int w = nPixelWidth;
    int h = nPixelHeight;

    targetName(m_RenderTexturesName[0], "MRT_0 (", cameraName);
    if (ownsItsTargets(camera)) {
        pCameraData.setRenderTexture(0, GetTemporaryRT(m_RenderTexturesName[0], w, h, 0, m_nFormat_Color), true);
    } else {
        pCameraData.setRenderTexture(0, camera.target, false);
        w = camera.target->width();
        h = camera.target->height();
    }
    if (multipleTargets) {
        targetName(m_RenderTexturesName[1], "MRT_1 (", cameraName);
        targetName(m_RenderTexturesName[2], "MRT_2 (", cameraName);
        pCameraData.setRenderTexture(1, GetTemporaryRT(m_RenderTexturesName[1], w, h, 0, m_nFormat_Normal), true);
        pCameraData.setRenderTexture(2, GetTemporaryRT(m_RenderTexturesName[2], w, h, 0, PixelFormat::R8G8B8A8_UNorm),
                                     true);
    }
    targetName(m_RenderDepthRTName, "MRT_Depth (", cameraName);
    pCameraData.setRenderDepthRT(GetTemporaryRT(m_RenderDepthRTName, w, h, 32, TargetFormat::Depth));

    const std::size_t count = multipleTargets ? 3 : 1;
    for (std::size_t i = 0; i < count; ++i) MRT_RenderTargetIdentifier[i] = pCameraData.MRT_RenderTexture[i];
    bindTargets(std::span(MRT_RenderTargetIdentifier).first(count), pCameraData.RenderDepthRT());
}

void HandleRenderTextures::SetBuffer_Overlay(KorvaneAdditionalCameraData& pCameraData,
                                             host::gfx::RenderContext& context) {
    const Ref<host::gfx::Camera> mainCamera = host::gfx::Camera::main();
    if (!mainCamera) return host::logError("没有主相机，Overlay相机无法使用！");
    const Ref<KorvaneAdditionalCameraData> mainData =
        mainCamera->sceneObject().getComponent<KorvaneAdditionalCameraData>();
    // A main camera that has not rendered yet, or keeps the engine's target, has no image to lend either.
    if (!mainData || !mainData->MRT_RenderTexture[0])
        return host::logError("主相机没有相机数据，Overlay相机无法使用！");

    const Ref<RenderTarget> mainColor = mainData->MRT_RenderTexture[0];
    const int w = mainColor->width();
    const int h = mainColor->height();
    const auto minimum = static_cast<float>(pCameraData.m_nMinResolution);
    const int shorter = std::min(w, h);
    if (static_cast<float>(shorter) < minimum) {
        const float scale = minimum / static_cast<float>(shorter);
        const int scaledW = host::gfx::targetSide(static_cast<float>(w) * scale);
        const int scaledH = host::gfx::targetSide(static_cast<float>(h) * scale);
        const std::string& cameraName = pCameraData.CameraName();
        targetName(m_RenderTexturesName[0], "MRT_0 (", cameraName);
        targetName(m_RenderDepthRTName, "MRT_Depth (", cameraName);
        pCameraData.CheckResolutionChange(host::Vec2(static_cast<float>(scaledW), static_cast<float>(scaledH)));
        if (pCameraData.m_bIsResolutionChanged) return;
        pCameraData.setRenderTexture(0, GetTemporaryRT(m_RenderTexturesName[0], scaledW, scaledH, 0, m_nFormat_Color),
                                     true);
        pCameraData.setRenderDepthRT(GetTemporaryRT(m_RenderDepthRTName, scaledW, scaledH, 24, TargetFormat::Depth));
        host::gfx::SampleScope sample(context, m_pCommandBuffer, uniforms().copyOverlay);
        m_pCommandBuffer.blit(mainColor, pCameraData.MRT_RenderTexture[0]);
        sample.end();
    } else {
        pCameraData.CheckResolutionChange(host::Vec2(static_cast<float>(w), static_cast<float>(h)));
        if (pCameraData.m_bIsResolutionChanged) return;
        // Borrowed: they stay the main camera's, and the overlay never gives them back.
        pCameraData.setRenderTexture(0, mainColor, false);
        pCameraData.setRenderDepthRT(mainData->RenderDepthRT(), false);
    }
    const TargetRef color = pCameraData.MRT_RenderTexture[0];
    bindTargets(std::span(&color, 1), pCameraData.RenderDepthRT());
}

void HandleRenderTextures::SetBuffer_Reflection(host::gfx::RenderContext& context,
                                                KorvaneAdditionalCameraData& pCameraData,
                                                const KVPipelineSettings& /*settings*/,
                                                PlanarReflection::DataForCamera& pDataForCamera) {
    const host::gfx::Camera& camera = *pCameraData.GetBelongCamera();
    context.setUpCamera(camera);
    CheckFormatSupported();
    ClearUp(pCameraData);
    releaseTarget(pDataForCamera.m_ColorTexture);
    releaseTarget(pDataForCamera.m_DepthTexture);
    const host::Vec2Int size = host::gfx::targetSize(pDataForCamera.m_vecSize);
    pDataForCamera.m_ColorTexture = GetTemporaryRT("PlanarReflection", size.x, size.y, 0, m_nFormat_Color);
    pDataForCamera.m_DepthTexture = GetTemporaryRT("PlanarReflection_Depth", size.x, size.y, 16, TargetFormat::Depth);
    const TargetRef color = pDataForCamera.m_ColorTexture;
    bindTargets(std::span(&color, 1), pDataForCamera.m_DepthTexture);
    recordClear(camera, false);
    context.executeAndClear(m_pCommandBuffer);
}

void HandleRenderTextures::SetDepthDataToShader(host::gfx::RenderContext& context,
                                                KorvaneAdditionalCameraData& pCameraData, bool bLast) {
    m_pCommandBuffer.setTexture(uniforms().cameraDepthTexture,
                                TargetRef(bLast ? pCameraData.LastRenderDepthRT() : pCameraData.RenderDepthRT()));
    context.executeAndClear(m_pCommandBuffer);
}

void HandleRenderTextures::CopyRT2CT(KorvaneAdditionalCameraData& pCameraData, host::gfx::RenderContext& context,
                                     const Ref<RenderTarget>& pRT, bool bNoFX) {
    pCameraData.setFinalImage(pRT);
    if (!pRT) return;
    pCameraData.RunCaptureScreenTexture(pRT, pCameraData, m_pCommandBuffer, context);
    host::gfx::SampleScope sample(context, m_pCommandBuffer, uniforms().copyCameraTarget);
    if (bNoFX) {
        m_pCommandBuffer.blit(pRT, TargetRef::cameraTarget());
    } else {
        InitMaterial();
        m_pMaterial->setVector(uniforms().screenStretch, host::Vec4(1, 1, 0, 0));
        m_pCommandBuffer.blit(pRT, TargetRef::cameraTarget(), m_pMaterial, static_cast<int>(ShaderPass::ScreenStretch));
    }
    sample.end();
}

bool HandleRenderTextures::IsNeedCopyScreen(KorvaneAdditionalCameraData& pCameraData) {
    switch (pCameraData.GetBelongCamera()->type) {
        case CameraType::Game: return pCameraData.m_bNeedCopyScreen;
        case CameraType::SceneView:
        case CameraType::Preview:
        case CameraType::Reflection: return true;
        default: return false;
    }
}

bool HandleRenderTextures::CheckIfNeedGrabTexture(const KVPipelineSettings& settings,
                                                  KorvaneAdditionalCameraData& pCameraData) {
    if (!settings.m_pCameraSetting->m_bCopyScreen || !IsNeedCopyScreen(pCameraData) ||
        !pCameraData.MRT_RenderTexture[0])
        return false;
    const auto& registered = KorvanePipeline::ForCopyScreenMap().CurrentDictionary();
    if (registered.empty()) return false;
    const host::gfx::Camera& camera = *pCameraData.GetBelongCamera();
    const host::Frustum frustum = camera.frustum();
    m_FrustumPlanesData = frustum.planes;
    for (std::size_t i = 0; i < registered.size(); ++i) {
        const host::Ref<host::gfx::Renderer>& renderer = registered.entry(i).second;
        if (renderer && renderer->isActiveAndEnabled() && frustum.intersects(renderer->bounds())) return true;
    }
    return false;
}

void HandleRenderTextures::DoGrabTexture(host::gfx::RenderContext& context, const KVPipelineSettings& settings,
                                         KorvaneAdditionalCameraData& pCameraData) {
    const Ref<RenderTarget> source = pCameraData.MRT_RenderTexture[0];
    if (!source) return;
    InitMaterial();
    releaseTarget(m_pGrabTextureBeforeTransparent);
    const host::Vec2Int size =
        host::gfx::targetSize(host::Vec2(source->size()) * settings.m_pCameraSetting->m_fCopyScreenScale);
    m_pGrabTextureBeforeTransparent = GetTemporaryRT("GrabTexture", size.x, size.y, 0, m_nFormat_Color);

    host::gfx::SampleScope sample(context, m_pCommandBuffer, uniforms().grab);
    m_pCommandBuffer.setTexture(uniforms().grabDepth, TargetRef(pCameraData.RenderDepthRT()));
    m_pCommandBuffer.blit(source, m_pGrabTextureBeforeTransparent, m_pMaterial, static_cast<int>(ShaderPass::Copy));
    sample.end();

    m_pCommandBuffer.setTexture(uniforms().grabTexture, TargetRef(m_pGrabTextureBeforeTransparent));
    // What this camera's own set-up bound, which for an overlay is its own copy rather than the MRT set.
    m_pCommandBuffer.bind(std::span(m_BoundColors).first(m_nBoundColorCount), m_BoundDepth);
    context.executeAndClear(m_pCommandBuffer);
}

bool HandleRenderTextures::IsRunMotionVectorTexture(KorvaneAdditionalCameraData& pCameraData,
                                                    const KVPipelineSettings& /*settings*/) {
    if (!extraPasses::hasMotionVectorObjects()) return false;
    if (const auto& manager = KorvanePipelineAsset::CurrentLightingAndFXEffectsManager();
        manager && manager->AntiAliasing_Running().m_nTAAQuality == AntiAliasing::TAAQuality::OFF)
        return false;
    switch (pCameraData.GetBelongCamera()->type) {
        case CameraType::Game:
        case CameraType::Reflection: return pCameraData.m_bEnablePostFX;
        case CameraType::Preview: return false;
        default: return true;
    }
}

bool HandleRenderTextures::IsRunExtendDepthAndNormalsTexture(KorvaneAdditionalCameraData& pCameraData,
                                                             const KVPipelineSettings& settings) {
    if (!extraPasses::hasExtendDepthAndNormalsObjects()) return false;
    const bool pipelineWide = settings.m_pBasicData->m_OnExtendDepthAndNormals;
    switch (pCameraData.GetBelongCamera()->type) {
        case CameraType::Reflection: return pipelineWide;
        case CameraType::Game: return pipelineWide && pCameraData.m_OnExtendDepthAndNormals;
        default: return false;
    }
}

Ref<RenderTarget> HandleRenderTextures::setUpExtraTarget(host::gfx::RenderContext& context,
                                                         KorvaneAdditionalCameraData& pCameraData,
                                                         const KVPipelineSettings& settings,
                                                         const Ref<RenderTarget>& previous, std::string_view name,
                                                         int depthBits, TargetFormat format) {
    const host::Vec2Int size = host::gfx::targetSize(GetRTResolution(pCameraData, settings));
    host::gfx::targetPool().release(previous);
    Ref<RenderTarget> target = GetTemporaryRT(name, size.x, size.y, depthBits, format);
    m_pCommandBuffer.bind(TargetRef(target));
    host::gfx::SampleScope sample(context, m_pCommandBuffer, uniforms().cameraClear);
    m_pCommandBuffer.clearTarget(true, true, host::Color(0, 0, 0, 1));
    sample.end();
    return target;
}

void HandleRenderTextures::SetMotionVectorBuffer(host::gfx::RenderContext& context,
                                                 KorvaneAdditionalCameraData& pCameraData,
                                                 const KVPipelineSettings& settings) {
    pCameraData.setMotionVectorRT(setUpExtraTarget(context, pCameraData, settings, pCameraData.MotionVectorRT(),
                                                   "MotionVector", 16, TargetFormat::HalfColor));
}

void HandleRenderTextures::SetRembrandtExtraShadowBuffer(host::gfx::RenderContext& context,
                                                         KorvaneAdditionalCameraData& pCameraData,
                                                         const KVPipelineSettings& settings) {
    m_pRembrandtExtraShadow = setUpExtraTarget(context, pCameraData, settings, m_pRembrandtExtraShadow,
                                               "RembrandtExtraShadow", 16, TargetFormat::ShortRed);
}

void HandleRenderTextures::ExtendDepthAndNormalsBuffer(host::gfx::RenderContext& context,
                                                       KorvaneAdditionalCameraData& pCameraData,
                                                       const KVPipelineSettings& settings) {
    pCameraData.setExtendDepthAndNormals(setUpExtraTarget(context, pCameraData, settings,
                                                          pCameraData.ExtendDepthAndNormals(), "ExtendDepthAndNormals",
                                                          24, TargetFormat::HalfColor));
}

void HandleRenderTextures::DeleteRembrandtExtraShadowRT() { releaseTarget(m_pRembrandtExtraShadow); }

void HandleRenderTextures::ExtraRenderTargetToShader(host::gfx::RenderContext& context,
                                                     const KVPipelineSettings& settings,
                                                     KorvaneAdditionalCameraData& pCameraData) {
    // A pass that runs may still have made no target (reflections never run their own), so black stands in.
    const auto orBlack = [](const Ref<RenderTarget>& target) { return TargetRef(target ? target : BlackTexture()); };
    m_pCommandBuffer.setTexture(uniforms().extendDepthAndNormals,
                                IsRunExtendDepthAndNormalsTexture(pCameraData, settings)
                                    ? orBlack(pCameraData.ExtendDepthAndNormals())
                                    : TargetRef(BlackTexture()));
    m_pCommandBuffer.setTexture(uniforms().motionVector, IsRunMotionVectorTexture(pCameraData, settings)
                                                             ? orBlack(pCameraData.MotionVectorRT())
                                                             : TargetRef(BlackTexture()));
    if (extraPasses::hasFaceExtraShadowObjects()) {
        m_pCommandBuffer.setFloat(uniforms().faceFarClipPlane, extraPasses::faceExtraShadowFarClipPlane());
        m_pCommandBuffer.setTexture(uniforms().faceExtraShadow, orBlack(m_pRembrandtExtraShadow));
    } else {
        m_pCommandBuffer.setTexture(uniforms().faceExtraShadow, TargetRef(BlackTexture()));
    }
    context.executeAndClear(m_pCommandBuffer);
}

void HandleRenderTextures::SetStockTarget(const TargetRef& source, const TargetRef& dest, const TargetRef& depth,
                                          const host::Vec2& vecBufferSize) {
    if (!m_pStockTargetData) m_pStockTargetData.emplace();
    m_pStockTargetData->m_pStockRenderTarget_Source = source;
    m_pStockTargetData->m_pStockRenderTarget_Dest = dest;
    m_pStockTargetData->m_pStockRenderTarget_Depth = depth;
    m_pStockTargetData->m_vecBufferSize = vecBufferSize;
}

void HandleRenderTextures::Dispose() {
    releaseTarget(m_pGrabTextureBeforeTransparent);
    releaseBlackTexture();
    releaseTarget(m_pRembrandtExtraShadow);
}

}  // namespace ovix::render
