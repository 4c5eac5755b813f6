#pragma once

#include <span>
#include <vector>

#include "host/gfx/device_asset.h"
#include "host/math/color.h"

// Texel (0, 0), and texture coordinate (0, 0), is the bottom left corner. No colour space is implied.
namespace host::gfx {

enum class PixelFormat {
    R8G8B8A8_UNorm,
    B8G8R8A8_UNorm,
    R16G16B16A16_SFloat,
    R16_UNorm,
    R32_SFloat,
    Alpha8,  ///< Samples as (0, 0, 0, alpha). Not for render targets.
    Depth,   ///< No colour; samples as the depth.
};

enum class Filter { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class Wrap { Repeat = 0, Clamp = 1 };
void describe(base::TypeBuilder<Filter>& type);

/// What a shader can sample: a PixelTexture or a RenderTarget.
class Texture : public DeviceAsset {
public:
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Clamp;

    int width() const { return _size.x; }
    int height() const { return _size.y; }
    Vec2Int size() const { return _size; }
    PixelFormat format() const { return _format; }

    static void describe(base::TypeBuilder<Texture>& type);

    /// The longest side a texture may have on any device; the current one may take less.
    static constexpr int maxSize = 16384;
    /// The longest side that the current device takes.
    static int largestSide();

protected:
    /// Sizes below 1 become 1. Throws ArgumentError above the device's largest side.
    Texture(int width, int height, PixelFormat format);

private:
    Vec2Int _size;
    PixelFormat _format;
};

/// A texture whose texels come from a file or from code, as 8 bits a channel. It starts clear, and repeats.
class PixelTexture final : public Texture {
public:
    /// `format` is R8G8B8A8_UNorm or Alpha8.
    PixelTexture(int width, int height, PixelFormat format = PixelFormat::R8G8B8A8_UNorm);

    /// Shared textures of one texel.
    static Ref<PixelTexture> white();
    static Ref<PixelTexture> black();

    /// Coordinates are clamped.
    Color texel(int x, int y) const;
    /// A texel outside the texture is ignored.
    void setTexel(int x, int y, const Color& color);
    /// Bottom row first.
    std::span<const Color32> texels() const { return _texels; }
    /// Throws ArgumentError for a wrong count.
    void setTexels(std::span<const Color32> texels);
    /// Shows the changes to the draws that run from now on.
    void apply() { touch(); }

    static void describe(base::TypeBuilder<PixelTexture>& type);

private:
    std::vector<Color32> _texels;
};

}  // namespace host::gfx
