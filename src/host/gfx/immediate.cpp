/*
 * Runs drawing commands at once by adding them to the shared queue and running it, so that they
 * keep their place after what was already pending.
 */
#include "host/gfx/immediate.h"

#include "host/gfx/command_queue.h"

namespace host::gfx::immediate {

void execute(const CommandBuffer& buffer) {
    commandQueue().pending().append(buffer.commands());
    commandQueue().run();
}

void blit(const TargetRef& source, const TargetRef& destination) { blit(source, destination, copyMaterial(), 0); }

void blit(const TargetRef& source, const TargetRef& destination, const Ref<Material>& material, int pass) {
    commandQueue().pending().add(command::Blit{source, destination, material, pass});
    commandQueue().run();
}

void clear(const Ref<RenderTarget>& target, const Color& color) {
    // Earlier commands must reach the target before it is cleared, and they run even when it is
    // null.
    commandQueue().run();
    if (target) device().clear({CommandQueue::Binding::withOwnDepth(target).targets(), true, true, color});
}

void drawQuad(const Ref<Material>& material, int pass, float depth) {
    CommandQueue& queue = commandQueue();
    queue.run();
    // Read after the run, since pending commands may still change the matrices.
    const command::SetViewProjection before = queue.matrices();
    // Halves and shifts the mesh: -1 goes to 0 and 1 to 1.
    const Mat4 toUnitSquare = trs({0.5f, 0.5f, depth}, {}, {0.5f, 0.5f, 1});
    queue.pending().add(command::SetViewProjection{viewMatrix({}, {}), orthographic(0, 1, 0, 1, -1, 100)});
    queue.pending().add(command::Draw{CallKind::Quad, screenMesh(), material, pass, toUnitSquare});
    queue.pending().add(before);
    queue.run();
}

Ref<RenderTarget> boundTarget() {
    // Pending commands may bind another target, so they go first.
    commandQueue().run();
    return commandQueue().binding().targets().first();
}

}  // namespace host::gfx::immediate
