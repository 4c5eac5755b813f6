/*
 * Runs the rendering of each frame. The frame loop calls `renderFrame`, which sorts the enabled
 * cameras, has `renderCameras` hand them to the pipeline, and then remembers poses for the next
 * frame. One shared `Rendering` holds the asset, the pipeline made from it on first use, and the
 * flags against nested rendering and joining the loop twice.
 */
#include "host/gfx/pipeline.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"
#include "host/gfx/command_queue.h"
#include "host/gfx/frame.h"
#include "host/gfx/immediate.h"
#include "host/gfx/prefetch.h"

namespace host::gfx {
namespace {

struct Rendering {
    Ref<PipelineAsset> asset;
    std::shared_ptr<Pipeline> pipeline;
    std::vector<Ref<Camera>> cameras;
    int frameCount = 0;
    bool inPipeline = false;
    bool inFrameLoop = false;
    bool warnedOfNoAsset = false;  ///< Since the asset went, so that a frame loop without one says so once.
};

Rendering& rendering() {
    static base::Immortal<Rendering> state;
    return *state;
}

// The pipeline stops being the current one before its `Dispose` runs. The queue is run even
// without a pipeline, which `renderCameras` relies on when no asset is set.
void disposePipeline() {
    if (const auto pipeline = std::exchange(rendering().pipeline, nullptr)) guarded([&] { pipeline->Dispose(true); });
    commandQueue().run();
}

void renderFrame() {
    std::vector<Ref<Camera>>& cameras = rendering().cameras;
    cameras.assign(Camera::all().begin(), Camera::all().end());
    // `weak_order` ranks even NaN, as sorting needs a consistent order. Depths 1, 0, 0 with ids 4,
    // 9, 7 are drawn in the order 7, 9, 4.
    std::ranges::sort(cameras, [](const Ref<Camera>& a, const Ref<Camera>& b) {
        const auto byDepth = std::weak_order(a->depth, b->depth);
        return std::is_neq(byDepth) ? std::is_lt(byDepth) : a.instanceId() < b.instanceId();
    });
    commandQueue().returnToScreen();
    // A device shows nothing where no camera draws, rather than what the screen held before: the GUI alone goes over
    // black.
    const bool drawsTheScreen = rendering().asset && std::ranges::any_of(cameras, [](const Ref<Camera>& camera) {
                                    return !camera->target && !camera->isOverlay;
                                });
    if (!drawsTheScreen) immediate::clear(screenTarget(), colors::black);
    renderCameras(cameras);
    commandQueue().returnToScreen();

    // Follows the cameras, since a draw that excludes moving objects compares the present pose
    // with the one remembered here a frame ago.
    const std::span<Renderer* const> renderers = Renderer::all();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        prefetchPoses(
            renderers.size(), i, [&](std::size_t j) { return renderers[j]; }, Walk::Poses);
        renderers[i]->rememberPose();
    }
    targetPool().dropIdle();
    ++rendering().frameCount;
}

void shutDown() {
    // Goes before the device, so that commands left over from `Dispose` run while the device is
    // still installed.
    setPipelineAsset(nullptr);
    installDevice(nullptr);
    frameLoop().rendering -= renderFrame;
    // Cleared last, because setting the asset calls `joinFrameLoop`, which would subscribe again
    // if the flag were already down.
    rendering().inFrameLoop = false;
}

}  // namespace

void PipelineAsset::describe(base::TypeBuilder<PipelineAsset>& type) { type.extends<Asset>().abstract(); }

Ref<PipelineAsset> pipelineAsset() { return rendering().asset; }

void setPipelineAsset(Ref<PipelineAsset> asset) {
    disposePipeline();
    rendering().asset = std::move(asset);
    rendering().warnedOfNoAsset = false;
    joinFrameLoop();
}

std::shared_ptr<Pipeline> currentPipeline() { return rendering().pipeline; }

int renderedFrameCount() { return rendering().frameCount; }

void joinFrameLoop() {
    if (std::exchange(rendering().inFrameLoop, true)) return;
    frameLoop().rendering += renderFrame;
    frameLoop().shuttingDown += shutDown;
}

void renderCameras(std::span<const Ref<Camera>> cameras) {
    Rendering& state = rendering();
    if (state.inPipeline) return logError("A camera cannot be rendered from inside the pipeline");
    if (!state.asset) {
        if (!cameras.empty() && !std::exchange(state.warnedOfNoAsset, true))
            logWarning("No render pipeline asset is set, so no camera is drawn");
        return disposePipeline();
    }

    state.inPipeline = true;
    guarded([&] {
        // Done with `inPipeline` set, so that the asset cannot render cameras from here either. If
        // it gives null, nothing is drawn and the next call asks again.
        if (!state.pipeline) state.pipeline = state.asset->CreatePipeline();
        RenderContext context;
        // The copy keeps it alive, should it replace the asset.
        if (const std::shared_ptr<Pipeline> pipeline = state.pipeline) pipeline->Render(context, cameras);
    });
    state.inPipeline = false;
    commandQueue().run();
}

}  // namespace host::gfx
