/*
 * Holds one pooled copy of the stage camera's output between two steps: `DoCopy` fills it, and
 * `CombineUIToMainCamera` hands it to a material that draws the main camera's image to that
 * camera's output. The first must have run before the second has anything to combine. Both record
 * into the caller's command buffer and execute it before they return.
 */
#include "render/pipeline/copy_gui_to_camera_target.h"

#include "host/app/application.h"
#include "host/gfx/render_settings.h"
#include "render/pipeline/release_target.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId uiTexture{"_UITex"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

bool compositesGui(const KVPipelineSettings& settings) {
    return settings.m_pBasicData->m_bUsingGui && host::application().isPlaying;
}

}  // namespace

host::Ref<host::gfx::RenderTarget> CopyGuiToCameraTarget::GuiTexture;
host::Ref<host::gfx::Material> CopyGuiToCameraTarget::m_pMaterial;

void CopyGuiToCameraTarget::DoCopy(host::gfx::RenderContext& context, host::gfx::CommandBuffer& pCameraBuffer,
                                   host::gfx::Camera& pCamera, const KVPipelineSettings& settings) {
    if (!compositesGui(settings) || host::gfx::renderSettings().stageCamera != &pCamera) return;
    // The new depth outlasts the call; nothing here restores the camera's own value.
    pCamera.depth = -100;
    // The previous copy goes back before the next is taken, so one at most is held, even when the
    // screen size changes between calls.
    Release();
    const host::Vec2Int size = host::gfx::targetSize(host::Vec2(host::screen().width, host::screen().height));
    GuiTexture = host::gfx::targetPool().take(size.x, size.y, 0, host::gfx::TargetFormat::ARGB32);
    pCameraBuffer.blit(pCamera.output(), GuiTexture);
    context.executeAndClear(pCameraBuffer);
}

bool CopyGuiToCameraTarget::CombineUIToMainCamera(host::gfx::RenderContext& context,
                                                  host::gfx::CommandBuffer& pCameraBuffer,
                                                  const host::Ref<host::gfx::RenderTarget>& pMainCameraRT,
                                                  const host::Ref<host::gfx::Camera>& pTargetCamera,
                                                  const KVPipelineSettings& settings) {
    if (!compositesGui(settings) || !pTargetCamera || pTargetCamera != host::gfx::Camera::main() || !GuiTexture ||
        pTargetCamera == host::gfx::renderSettings().stageCamera)
        return false;
    // Made on the first combine and kept. The texture is set anew each time, because every
    // `DoCopy` may take a different target.
    if (!m_pMaterial)
        m_pMaterial = host::makeAsset<host::gfx::Material>(host::gfx::Shader::find("Hidden/KVP/CopyGuiToCameraTarget"));
    m_pMaterial->setTexture(uniforms().uiTexture, GuiTexture);
    pCameraBuffer.blit(pMainCameraRT, pTargetCamera->output(), m_pMaterial, 0);
    context.executeAndClear(pCameraBuffer);
    return true;
}

void CopyGuiToCameraTarget::Release() { releaseTarget(GuiTexture); }

}  // namespace ovix::render
