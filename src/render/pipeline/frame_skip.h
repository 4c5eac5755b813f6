#pragma once

#include "base/ordered_map.h"
#include "host/gfx/command_buffer.h"
#include "host/gfx/render_context.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// Lets chosen cameras render one frame in m + 1 and replay the saved image in between. Main thread.
class FrameSkip {
public:
    struct CameraData {
        host::Ref<host::gfx::RenderTarget> m_pRenderTexture;  ///< The copy of the last rendered frame.
    };

    FrameSkip() = default;
    FrameSkip(const FrameSkip&) = delete;
    FrameSkip& operator=(const FrameSkip&) = delete;
    ~FrameSkip();

    bool IsCanRunSkip(KorvaneAdditionalCameraData& pCameraData, const FrameSkipData& pFrameSkipData);
    /// True when this frame replays the saved image in place of rendering.
    bool DoSkip(host::gfx::RenderContext& context, host::gfx::CommandBuffer& pCommandBuffer,
                KorvaneAdditionalCameraData& pCameraAdditionalData, const FrameSkipData& pFrameSkipData);
    /// Keeps the image of a frame that rendered, for the frames that replay it.
    void SaveBuffer(host::gfx::RenderContext& context, host::gfx::CommandBuffer& pCommandBuffer,
                    KorvaneAdditionalCameraData& pCameraAdditionalData, const FrameSkipData& pFrameSkipData);

    /// Gives back every saved image.
    void Release();
    std::size_t savedCameraCount() const { return m_RenderTextureMap.size(); }

private:
    /// Gives back and forgets the images of destroyed cameras.
    void dropDestroyedCameras();

    base::OrderedMap<host::Ref<host::gfx::Camera>, CameraData> m_RenderTextureMap;
    host::Ref<host::gfx::Material> m_pMaterial;
};

}  // namespace ovix::render
