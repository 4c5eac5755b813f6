/*
 * Gives textures and render targets their GL storage on first use, and binds them for drawing,
 * clearing and sampling. An Entry per instance id holds the surfaces, and entryOf refreshes it
 * when the asset's revision has changed; both bindTargets and bindSampler go through it.
 * Framebuffers are cached by the surfaces attached to them, samplers by their settings. Making or
 * copying a surface rebinds the framebuffer, so before a draw bindTargets has to come after the
 * last bindSampler.
 */
#include "host/gfx/gles/textures.h"

#include <GLES2/gl2ext.h>

#include "base/text.h"
#include "host/gfx/gles/state.h"

namespace host::gfx::gles {
namespace {

/// Textures are made on a unit that no program uses, so that those already bound for a draw stay.
constexpr GLenum workUnit = GL_TEXTURE31;

bool hasExtension(std::string_view name) {
    const std::string all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Whole names are compared, because one extension's name can be the beginning of another's.
    return std::ranges::count(base::split(all, " "), name) > 0;
}

// Leaves the texture bound on the work unit, which is what the glTex calls after it act on.
void edit(GLuint texture) {
    glActiveTexture(workUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void upload(GLuint texture, const PixelTexture& source) {
    edit(texture);
    // Overwrites the existing storage in place, so the source must have the size the surface was
    // made with.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width(), source.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    source.texels().data());
    // Only alpha counts in this format. The swizzle makes the other channels read as zero,
    // whatever the texels hold there.
    if (source.format() != PixelFormat::Alpha8) return;
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_ZERO);
}

}  // namespace

// The storage is immutable and has a single level: another size or format takes a new Surface.
Textures::Surface::Surface(GLenum format, Vec2Int size) : format(format), size(size) {
    edit(texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
}

Textures::Textures(std::vector<PixelFormat>& unrenderable) : _hasShortRed(hasExtension("GL_EXT_texture_norm16")) {
    unrenderable.push_back(PixelFormat::B8G8R8A8_UNorm);
    if (!hasExtension("GL_EXT_color_buffer_float")) {
        unrenderable.insert(unrenderable.end(), {PixelFormat::R16G16B16A16_SFloat, PixelFormat::R32_SFloat});
        // Without 16-bit normalised textures colorFormat falls back on GL_R16F, which needs the
        // float extension to be drawn into. Either extension is therefore enough.
        if (!_hasShortRed) unrenderable.push_back(PixelFormat::R16_UNorm);
    }
    // A single texel is enough, since every coordinate reads the same depth.
    _farDepth = makeCleared(GL_DEPTH_COMPONENT16, {1, 1});
}

GLenum Textures::colorFormat(PixelFormat format) const {
    switch (format) {
        case PixelFormat::R16G16B16A16_SFloat: return GL_RGBA16F;
        case PixelFormat::R16_UNorm: return _hasShortRed ? GL_R16_EXT : GL_R16F;
        case PixelFormat::R32_SFloat: return GL_R32F;
        default: return GL_RGBA8;
    }
}

// New storage has undefined contents, hence the clear. The new surface's framebuffer stays bound
// afterwards, and the render state is the one that clearFramebuffer sets.
std::unique_ptr<Textures::Surface> Textures::makeCleared(GLenum format, Vec2Int size) {
    auto surface = std::make_unique<Surface>(format, size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferOf(*surface));
    clearFramebuffer(true, true, colors::clear);
    return surface;
}

Textures::Entry& Textures::entryOf(Texture& texture) {
    Entry& entry = _entries[texture.instanceId()];
    // The exchange stores the new revision while comparing the old one. A new entry holds -1, so a
    // texture at revision 0 is filled on first use and then returned as it is until its revision
    // moves.
    if (std::exchange(entry.revision, texture.revision()) == texture.revision()) return entry;
    if (const auto* target = dynamic_cast<RenderTarget*>(&texture)) {
        const GLenum depthFormat = target->depthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
        if (target->hasColor()) entry.color = makeCleared(colorFormat(target->format()), target->size());
        if (target->hasDepth()) entry.depth = makeCleared(depthFormat, target->size());
    } else {
        // Plain textures keep their surface across revisions and only have their texels sent
        // again.
        if (!entry.color) entry.color = std::make_unique<Surface>(GL_RGBA8, texture.size());
        upload(entry.color->texture, dynamic_cast<PixelTexture&>(texture));
    }
    return entry;
}

// A framebuffer is bound here only while it is being put together. When it comes from the cache
// the binding is unchanged, so callers bind the result themselves.
GLuint Textures::framebufferOf(const Attachments& attachments) {
    const auto [found, isNew] = _framebuffers.try_emplace(attachments);
    if (!isNew) return found->second;
    glBindFramebuffer(GL_FRAMEBUFFER, found->second);
    for (GLenum i = 0; i < attachments.size(); ++i) {
        const Surface* surface = attachments[i];
        if (!surface) continue;
        // GL_DEPTH24_STENCIL8 carries the stencil too, and must be attached to the combined point
        // for stencil tests to have any effect.
        const GLenum point = !surface->isDepth()                      ? GL_COLOR_ATTACHMENT0 + i
                             : surface->format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                      : GL_DEPTH_ATTACHMENT;
        glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, surface->texture, 0);
    }
    return found->second;
}

GLuint Textures::framebufferOf(const Surface& surface) {
    Attachments attachments{};
    (surface.isDepth() ? attachments.back() : attachments.front()) = &surface;
    return framebufferOf(attachments);
}

void Textures::bindTargets(const BoundTargets& targets, unsigned outputs) {
    Attachments attachments{};
    std::array<GLenum, 3> written{};
    for (GLenum i = 0; i < written.size(); ++i) {
        if (targets.colors[i]) attachments[i] = entryOf(*targets.colors[i]).color.get();
        // GL ES wants entry i to be attachment i or GL_NONE. With two colour targets and outputs
        // of 1, only the first is written and the second keeps its pixels.
        written[i] = attachments[i] && outputs >> i & 1 ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
    }
    if (targets.depth) attachments.back() = entryOf(*targets.depth).depth.get();
    // Bound last, because entryOf may have bound another framebuffer while clearing a new surface.
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferOf(attachments));
    glDrawBuffers(written.size(), written.data());
}

Textures::Surface& Textures::copyOf(Surface& surface) {
    // The copy is kept for later calls and needs no clear, as the blit covers all of it.
    if (!surface.copy) surface.copy = std::make_unique<Surface>(surface.format, surface.size);
    // Both are looked up before either is bound: making one binds GL_FRAMEBUFFER, which replaces
    // the read and the draw binding together.
    const GLuint from = framebufferOf(surface);
    const GLuint to = framebufferOf(*surface.copy);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const Vec2Int size = surface.size;
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y,
                      surface.isDepth() ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return *surface.copy;
}

GLuint Textures::samplerOf(bool smooth, Wrap wrap, bool compares) {
    const auto [found, isNew] = _samplers.try_emplace({smooth, wrap, compares});
    const GLuint sampler = found->second;
    if (!isNew) return sampler;
    for (const GLenum direction : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glSamplerParameteri(sampler, direction, smooth ? GL_LINEAR : GL_NEAREST);
    for (const GLenum side : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glSamplerParameteri(sampler, side, wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, compares ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    return sampler;
}

void Textures::bindSampler(GLuint unit, Texture* texture, bool compares, const BoundTargets& targets) {
    if (!texture) texture = PixelTexture::black().get();
    const Entry& entry = entryOf(*texture);
    // A comparing sampler takes the depth. Others take the colour, or the depth of a target that
    // has no colour.
    Surface* surface = compares || !entry.color ? entry.depth.get() : entry.color.get();
    // With nothing suitable to read, as when a comparing sampler gets a plain texture, the far
    // depth stands in. A surface that is also being drawn into is copied, since GL leaves reading
    // it undefined.
    if (!surface)
        surface = _farDepth.get();
    else if (surface->isDepth() ? targets.depth == texture : std::ranges::count(targets.colors, texture) > 0)
        surface = &copyOf(*surface);

    // GL ES does not promise linear filtering for 32-bit floats, nor for depth that is read
    // without comparing, so those fall back on nearest.
    const bool canFilter = compares || (!surface->isDepth() && surface->format != GL_R32F);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, surface->texture);
    glBindSampler(unit, samplerOf(canFilter && texture->filter != Filter::Point, texture->wrap, compares));
}

void Textures::forget(int assetId) {
    const auto entry = _entries.find(assetId);
    if (entry == _entries.end()) return;
    // Framebuffers are keyed by surface address, so they have to go before the surfaces do: a
    // later surface could be given the same address. Copies have framebuffers of their own, hence
    // the walk along the chain.
    for (const Surface* first : {entry->second.color.get(), entry->second.depth.get()})
        for (const Surface* surface = first; surface; surface = surface->copy.get())
            std::erase_if(_framebuffers, [=](const auto& each) { return std::ranges::count(each.first, surface) > 0; });
    _entries.erase(entry);
}

}  // namespace host::gfx::gles
