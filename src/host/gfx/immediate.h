#pragma once

#include "host/gfx/command_buffer.h"

// Drawing at once. Each of these runs the queued commands first. Main thread.
namespace host::gfx::immediate {

void execute(const CommandBuffer& buffer);

/// As those of CommandBuffer.
void blit(const TargetRef& source, const TargetRef& destination);
void blit(const TargetRef& source, const TargetRef& destination, const Ref<Material>& material, int pass = allPasses);

/// Clears its colour and depth, and leaves the bound target and the viewport as they were.
void clear(const Ref<RenderTarget>& target, const Color& color);

/// Covers the viewport of the bound target with the unit square at `depth`, seen through an orthographic projection
/// and with texture coordinates to match. View and projection stay as they were.
void drawQuad(const Ref<Material>& material, int pass, float depth);

/// The first colour target that is bound, else the depth target.
Ref<RenderTarget> boundTarget();

}  // namespace host::gfx::immediate
