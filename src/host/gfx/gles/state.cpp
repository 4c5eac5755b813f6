/*
 * Turns a RenderState into GL calls and clears the bound framebuffer. Every piece of state that
 * applyState covers is sent anew each time, so it needs no memory of what the last draw left
 * behind. A clear takes the same path first.
 */
#include "host/gfx/gles/state.h"

#include <GLES3/gl31.h>

namespace host::gfx::gles {
namespace {

// In the order of the enumerations.
constexpr GLenum blendFactors[] = {GL_ZERO,
                                   GL_ONE,
                                   GL_DST_COLOR,
                                   GL_SRC_COLOR,
                                   GL_ONE_MINUS_DST_COLOR,
                                   GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_COLOR,
                                   GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA,
                                   GL_SRC_ALPHA_SATURATE,
                                   GL_ONE_MINUS_SRC_ALPHA};
// The first entry is also what lookUp falls back on, so a bad number compares as GL_ALWAYS.
constexpr GLenum comparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum stencilActions[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};

/// Materials can hold any number; one out of range counts as the first.
GLenum lookUp(std::span<const GLenum> table, auto value) {
    // A negative value wraps to a huge index, so one check covers both ends: -1 and 99 both become
    // 0.
    const auto index = static_cast<std::size_t>(value);
    return table[index < table.size() ? index : 0];
}

void setEnabled(GLenum capability, bool enabled) { enabled ? glEnable(capability) : glDisable(capability); }

}  // namespace

void applyState(const RenderState& state, bool flipsWinding) {
    // Factors of One and Zero write the source unchanged, so blending can stay off.
    setEnabled(GL_BLEND, state.sourceBlend != BlendFactor::One || state.targetBlend != BlendFactor::Zero);
    glBlendFunc(lookUp(blendFactors, state.sourceBlend), lookUp(blendFactors, state.targetBlend));
    // Bit 0 is red and bit 3 alpha: a mask of 7 leaves alpha untouched.
    glColorMask(state.colorMask & 1, state.colorMask >> 1 & 1, state.colorMask >> 2 & 1, state.colorMask >> 3 & 1);

    // GL writes depth only while its test is on.
    setEnabled(GL_DEPTH_TEST, state.depthTest != Comparison::Off || state.depthWrite);
    glDepthFunc(lookUp(comparisons, state.depthTest));
    glDepthMask(state.depthWrite);

    setEnabled(GL_CULL_FACE, state.cull != CullFace::Off);
    glCullFace(state.cull == CullFace::Front ? GL_FRONT : GL_BACK);
    // Clockwise faces are the front unless flipped, the reverse of GL's initial setting.
    glFrontFace(flipsWinding ? GL_CCW : GL_CW);

    setEnabled(GL_STENCIL_TEST, state.stencilTest != Comparison::Off);
    glStencilFunc(lookUp(comparisons, state.stencilTest), state.stencilReference, 0xff);
    // The stencil changes only where both the stencil and the depth test pass.
    glStencilOp(GL_KEEP, GL_KEEP, lookUp(stencilActions, state.stencilPass));
}

void clearFramebuffer(bool depth, bool color, const Color& value) {
    // glClear obeys the colour and depth masks, so these must be reset before it.
    applyState({}, false);
    glClearColor(value.r, value.g, value.b, value.a);
    glClear((depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0) | (color ? GL_COLOR_BUFFER_BIT : 0));
}

}  // namespace host::gfx::gles
