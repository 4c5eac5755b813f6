#include "render/pipeline/frame_skip.h"

#include <algorithm>

#include "host/app/application.h"
#include "host/gfx/pipeline.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/release_target.h"

namespace ovix::render {
namespace {

using host::gfx::CameraType;

/// In 64 bits: the debug panel and the settings may hold any skip, the largest included.
bool isRenderedFrame(const FrameSkipData& data) {
    return std::int64_t{host::gfx::renderedFrameCount()} % (std::int64_t{data.m_nFrameSkip} + 1) == 0;
}

}  // namespace

FrameSkip::~FrameSkip() { Release(); }

bool FrameSkip::IsCanRunSkip(KorvaneAdditionalCameraData& pCameraData, const FrameSkipData& pFrameSkipData) {
    const host::Ref<host::gfx::Camera>& camera = pCameraData.GetBelongCamera();
    if (!camera) return false;
    if (camera->type != CameraType::Game && camera->type != CameraType::SceneView) return false;
    if (camera->type == CameraType::SceneView || camera == host::gfx::Camera::main()) return true;
    return std::ranges::find(pFrameSkipData.m_CameraNameList, pCameraData.CameraName()) !=
           pFrameSkipData.m_CameraNameList.end();
}

bool FrameSkip::DoSkip(host::gfx::RenderContext& context, host::gfx::CommandBuffer& pCommandBuffer,
                       KorvaneAdditionalCameraData& pCameraAdditionalData, const FrameSkipData& pFrameSkipData) {
    if (!host::application().isPlaying || pFrameSkipData.m_nFrameSkip <= 0 ||
        !IsCanRunSkip(pCameraAdditionalData, pFrameSkipData))
        return false;
    dropDestroyedCameras();
    const host::Ref<host::gfx::Camera>& camera = pCameraAdditionalData.GetBelongCamera();
    CameraData& entry = m_RenderTextureMap[camera];
    if (isRenderedFrame(pFrameSkipData)) {
        releaseTarget(entry.m_pRenderTexture);
        return false;
    }
    // Before the first save there is nothing to replay, so the frame renders.
    if (!entry.m_pRenderTexture) return false;
    if (!m_pMaterial)
        m_pMaterial = host::makeAsset<host::gfx::Material>(host::gfx::Shader::find("Hidden/KVP/FrameSkipCopyBuffer"));
    if (camera->type == CameraType::Game)
        pCommandBuffer.blit(entry.m_pRenderTexture, camera->output(), m_pMaterial, 0);
    else
        pCommandBuffer.blit(entry.m_pRenderTexture, camera->output());
    context.executeAndClear(pCommandBuffer);
    context.submit();
    return true;
}

void FrameSkip::SaveBuffer(host::gfx::RenderContext& context, host::gfx::CommandBuffer& pCommandBuffer,
                           KorvaneAdditionalCameraData& pCameraAdditionalData, const FrameSkipData& pFrameSkipData) {
    if (!host::application().isPlaying || pFrameSkipData.m_nFrameSkip <= 0 ||
        !IsCanRunSkip(pCameraAdditionalData, pFrameSkipData) || !isRenderedFrame(pFrameSkipData))
        return;
    const host::Ref<host::gfx::Camera>& camera = pCameraAdditionalData.GetBelongCamera();
    const host::Vec2Int size = camera->type == CameraType::SceneView
                                   ? camera->pixelSize()
                                   : host::Vec2Int(host::screen().width, host::screen().height);
    CameraData& entry = m_RenderTextureMap[camera];
    releaseTarget(entry.m_pRenderTexture);
    const host::Vec2Int side = host::gfx::targetSize(host::Vec2(size));
    entry.m_pRenderTexture = host::gfx::targetPool().take(side.x, side.y, 0, host::gfx::TargetFormat::ARGB32);
    pCommandBuffer.blit(camera->output(), entry.m_pRenderTexture);
    context.executeAndClear(pCommandBuffer);
}

void FrameSkip::dropDestroyedCameras() {
    m_RenderTextureMap.eraseIf([](const host::Ref<host::gfx::Camera>& camera, CameraData& entry) {
        if (camera) return false;
        releaseTarget(entry.m_pRenderTexture);
        return true;
    });
}

void FrameSkip::Release() {
    for (auto& [camera, entry] : m_RenderTextureMap) releaseTarget(entry.m_pRenderTexture);
    m_RenderTextureMap.clear();
}

}  // namespace ovix::render
