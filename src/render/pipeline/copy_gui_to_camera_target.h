#pragma once

#include "host/gfx/camera.h"
#include "host/gfx/command_buffer.h"
#include "host/gfx/render_context.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

/// Copies the GUI stage camera's output and lays it over the main camera's image, for a host pipeline or hot-update
/// code that composites the GUI itself. Main thread.
class CopyGuiToCameraTarget {
public:
    /// The last copy of the GUI; it lives until the next.
    static host::Ref<host::gfx::RenderTarget> GuiTexture;

    /// Only while playing, with GUI compositing on, and for the stage camera.
    static void DoCopy(host::gfx::RenderContext& context, host::gfx::CommandBuffer& pCameraBuffer,
                       host::gfx::Camera& pCamera, const KVPipelineSettings& settings);
    /// False, and nothing done, unless compositing is on, the application plays, a GUI copy exists and
    /// `pTargetCamera` is the main camera and not the stage camera.
    static bool CombineUIToMainCamera(host::gfx::RenderContext& context, host::gfx::CommandBuffer& pCameraBuffer,
                                      const host::Ref<host::gfx::RenderTarget>& pMainCameraRT,
                                      const host::Ref<host::gfx::Camera>& pTargetCamera,
                                      const KVPipelineSettings& settings);
    /// Gives the GUI copy back before the device goes.
    static void Release();

private:
    static host::Ref<host::gfx::Material> m_pMaterial;
};

}  // namespace ovix::render
