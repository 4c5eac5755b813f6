#pragma once

#include <functional>

#include "host/gfx/camera.h"
#include "host/gfx/render_context.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// What the frame loop and the target manager use of the planar reflections: the per-camera record of a reflecting
/// surface, the render callback, and the entry that renders the reflections of one source camera. The reflecting
/// surfaces themselves register here. Main thread.
class PlanarReflection {
public:
    /// The textures of one surface for one source camera; they are pool targets that the record owns.
    struct DataForCamera {
        host::Ref<host::gfx::Camera> m_pCamera;  ///< The source camera.
        host::Ref<host::gfx::RenderTarget> m_ColorTexture;
        host::Ref<host::gfx::RenderTarget> m_DepthTexture;
        host::Vec2 m_vecSize{};  ///< The size last asked for.
        int m_nLifeFrame = 2;
    };

    /// Renders the reflection camera into the record's textures.
    using RenderFuc = std::function<void(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                         const KVPipelineSettings& settings, DataForCamera& pDataForCamera)>;

    /// Renders every registered reflection for one source camera.
    static void RunAllReflectionObjs(KorvaneAdditionalCameraData& pInCameraData, host::gfx::RenderContext& pContext,
                                     const KVPipelineSettings& settings, const RenderFuc& pRenderFuc);
};

}  // namespace ovix::render
