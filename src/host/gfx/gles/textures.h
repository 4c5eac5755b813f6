#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "host/gfx/device.h"
#include "host/gfx/gles/handle.h"

namespace host::gfx::gles {

/// The GL textures behind textures and targets, with the framebuffers and samplers through which they are used.
class Textures {
public:
    /// Adds the formats that cannot be drawn into.
    explicit Textures(std::vector<PixelFormat>& unrenderable);

    /// `outputs` has a bit for each colour target that is to be written.
    void bindTargets(const BoundTargets& targets, unsigned outputs = ~0u);
    /// May change the bound framebuffer. A texture that is among `targets` is sampled through a copy. A missing one is
    /// black, or for a comparing sampler as far away as can be.
    void bindSampler(GLuint unit, Texture* texture, bool compares, const BoundTargets& targets);
    void forget(int assetId);

private:
    struct Surface {
        Surface(GLenum format, Vec2Int size);
        bool isDepth() const { return format == GL_DEPTH_COMPONENT16 || format == GL_DEPTH24_STENCIL8; }

        TextureHandle texture;
        GLenum format;
        Vec2Int size;
        std::unique_ptr<Surface> copy;
    };
    struct Entry {
        std::unique_ptr<Surface> color;
        std::unique_ptr<Surface> depth;
        int revision = -1;
    };
    /// Three colours, then the depth.
    using Attachments = std::array<const Surface*, 4>;

    Entry& entryOf(Texture& texture);
    GLenum colorFormat(PixelFormat format) const;
    std::unique_ptr<Surface> makeCleared(GLenum format, Vec2Int size);
    Surface& copyOf(Surface& surface);
    GLuint framebufferOf(const Attachments& attachments);
    GLuint framebufferOf(const Surface& surface);
    GLuint samplerOf(bool smooth, Wrap wrap, bool compares);

    bool _hasShortRed = false;
    std::unordered_map<int, Entry> _entries;
    std::map<Attachments, FramebufferHandle> _framebuffers;
    std::map<std::tuple<bool, Wrap, bool>, SamplerHandle> _samplers;
    std::unique_ptr<Surface> _farDepth;
};

}  // namespace host::gfx::gles
