#pragma once

#include <memory>
#include <span>

#include "host/gfx/render_context.h"

namespace host::gfx {

/// Decides how cameras are drawn. The host owns the current one.
class Pipeline : public std::enable_shared_from_this<Pipeline> {
public:
    virtual ~Pipeline() = default;

    /// Once a frame with a snapshot of the enabled cameras, by depth, which may be empty; and for `Camera::renderNow`.
    /// What is still queued when it returns is run.
    virtual void Render(RenderContext& context, std::span<const Ref<Camera>> cameras) = 0;
    /// The host calls it, with true, before it lets go of the pipeline.
    virtual void Dispose(bool /*disposing*/) {}
};

/// The stored settings from which a pipeline is made.
class PipelineAsset : public Asset {
public:
    virtual std::shared_ptr<Pipeline> CreatePipeline() = 0;

    virtual Ref<Shader> terrainDetailLitShader() { return nullptr; }
    virtual Ref<Shader> terrainDetailGrassShader() { return nullptr; }
    virtual Ref<Shader> terrainDetailGrassBillboardShader() { return nullptr; }

    static void describe(base::TypeBuilder<PipelineAsset>& type);
};

/// Without one, no camera is rendered.
Ref<PipelineAsset> pipelineAsset();
/// Disposes of the current pipeline, even for the same asset; the next rendering makes the new one.
void setPipelineAsset(Ref<PipelineAsset> asset);
/// Null until the asset's first rendering.
std::shared_ptr<Pipeline> currentPipeline();

/// How many frames have been rendered: 0 until the first one's rendering ends.
int renderedFrameCount();

/// Has the frame loop render from now on. Installing a device or a pipeline asset, or enabling a camera, calls it.
void joinFrameLoop();

}  // namespace host::gfx
