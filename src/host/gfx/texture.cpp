/*
 * Keeps the size, format and texels of images in main memory and checks them as they come in. The
 * Texture constructor settles the size first; PixelTexture then allocates one Color32 per texel,
 * in rows from the bottom up. Writes change only that array, so apply() has to follow before draws
 * show them.
 */
#include "host/gfx/texture.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/gfx/device.h"

namespace host::gfx {
namespace {

Ref<PixelTexture> solid(Ref<PixelTexture>& cache, const Color& color) {
    // `cache` refers to the caller's static, so the texture made here is the one that later calls
    // return.
    if (!cache) {
        cache = makeAsset<PixelTexture>(1, 1);
        cache->setTexel(0, 0, color);
    }
    return cache;
}

}  // namespace

void describe(base::TypeBuilder<Filter>& type) { OVIX_VALUES(type, Filter, Point, Bilinear, Trilinear); }

Texture::Texture(int width, int height, PixelFormat format)
    : _size(std::max(width, 1), std::max(height, 1)), _format(format) {
    // Testing the requested sizes is enough, since raising a size to 1 happens only below the
    // limit.
    if (width > largestSide() || height > largestSide())
        throw base::ArgumentError(base::format("A texture of {0} x {1} is too large", width, height));
}

int Texture::largestSide() { return std::min(maxSize, device().capabilities.maxTextureSize); }

void Texture::describe(base::TypeBuilder<Texture>& type) { type.extends<Asset>().abstract(); }

// The count comes from size(), not from the arguments, so a request for 0 x 5 allocates 1 * 5
// texels.
PixelTexture::PixelTexture(int width, int height, PixelFormat format)
    : Texture(width, height, format), _texels(static_cast<std::size_t>(size().x) * size().y) {
    if (format != PixelFormat::R8G8B8A8_UNorm && format != PixelFormat::Alpha8)
        throw base::ArgumentError("A pixel texture is 8-bit RGBA or 8-bit alpha");
    wrap = Wrap::Repeat;
}

Ref<PixelTexture> PixelTexture::white() {
    static base::Immortal<Ref<PixelTexture>> cache;
    return solid(*cache, colors::white);
}

Ref<PixelTexture> PixelTexture::black() {
    static base::Immortal<Ref<PixelTexture>> cache;
    return solid(*cache, colors::clear);
}

Color PixelTexture::texel(int x, int y) const {
    // Rows follow one another: in a texture 4 wide and 3 high, (1, 2) is at 2 * 4 + 1 = 9, and
    // (-3, 7) clamps to (0, 2), at 8.
    const Color color = _texels[clamp(y, 0, height() - 1) * width() + clamp(x, 0, width() - 1)].toColor();
    return format() == PixelFormat::Alpha8 ? Color(0, 0, 0, color.a) : color;
}

void PixelTexture::setTexel(int x, int y, const Color& color) {
    if (x >= 0 && x < width() && y >= 0 && y < height()) _texels[y * width() + x] = Color32::from(color);
}

void PixelTexture::setTexels(std::span<const Color32> texels) {
    // The copy below has no bounds check of its own, so the counts must match exactly.
    if (texels.size() != _texels.size())
        throw base::ArgumentError(base::format("{0} texels for a texture of {1}", texels.size(), _texels.size()));
    std::ranges::copy(texels, _texels.begin());
}

void PixelTexture::describe(base::TypeBuilder<PixelTexture>& type) { type.extends<Texture>(); }

}  // namespace host::gfx
