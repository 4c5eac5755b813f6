#pragma once

#include <vector>

#include "host/gfx/texture.h"

namespace host::gfx {

/// A target's format by its purpose, for callers that do not care for the exact layout.
enum class TargetFormat { Default, ARGB32, HalfColor, ShortRed, FloatRed, Depth };
PixelFormat toPixelFormat(TargetFormat format);

/// Either kind of format, where both are accepted.
struct AnyFormat {
    AnyFormat(PixelFormat format) : pixels(format) {}
    AnyFormat(TargetFormat format) : pixels(toPixelFormat(format)) {}

    PixelFormat pixels;
};

/// A side of a target that is worked out from another size and authored factors: truncated, and from 1 to the
/// device's largest texture side however large or small the factors are. Every size that the client asks of the pool
/// goes through it.
int targetSide(float pixels);
Vec2Int targetSize(const Vec2& pixels);

/// A texture that can be drawn into. It starts as zeros. Make one with `makeAsset`, or borrow one from `targetPool()`.
class RenderTarget final : public Texture {
public:
    /// With `depthBits` above 0 a colour target carries a depth buffer of its own; 24 and 32 include a stencil.
    RenderTarget(int width, int height, int depthBits = 0, AnyFormat format = TargetFormat::Default);

    int depthBits() const { return _depthBits; }
    bool hasColor() const { return format() != PixelFormat::Depth; }
    bool hasDepth() const { return _depthBits > 0 || !hasColor(); }

    /// Renames it within the name's own storage, for names that are rebuilt every frame.
    void rename(std::string_view name) { _label = name; }
    const std::string& name() const override { return _label; }
    void setName(std::string name) override { _label = std::move(name); }

    /// Runs the queued commands, then reads what a shader would sample, bottom row first.
    std::vector<Color> readPixels();

    static void describe(base::TypeBuilder<RenderTarget>& type);

private:
    int _depthBits;
    std::string _label;
};

/// What cameras without a target draw into. It has depth and stencil, follows the size of `host::screen()`, and keeps
/// its content between frames, except that a frame in which no camera draws on it starts from black.
Ref<RenderTarget> screenTarget();

/// Lends render targets. A target that comes back may be lent again at once, even while queued commands use it, since
/// they run in order; its content is then unspecified. One that lies idle for some frames is dropped. Main thread.
class TargetPool {
public:
    Ref<RenderTarget> take(int width, int height, int depthBits = 0, AnyFormat format = TargetFormat::Default,
                           Filter filter = Filter::Bilinear);
    /// Does nothing for an empty or destroyed target. One that is not on loan is refused with an error line.
    void release(const Ref<RenderTarget>& target);

    /// How many targets are on loan, the temporaries of command buffers included.
    int outstanding() const;
    bool isOnLoan(const Ref<RenderTarget>& target) const;

    /// For the host, once a frame.
    void dropIdle();

private:
    struct Entry {
        Ref<RenderTarget> target;
        bool onLoan = false;
        int idleFrames = 0;
    };

    std::vector<Entry> _entries;
};

TargetPool& targetPool();

}  // namespace host::gfx
