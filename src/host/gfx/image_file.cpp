/*
 * Converts between PNG files and the pixels of textures and targets, with stb doing the coding.
 * Both directions turn the rows over.
 */
#include "host/gfx/image_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace host::gfx {

// Files hold their top row first, textures their bottom row.

Ref<PixelTexture> decodePng(base::ByteSpan file) {
    // stb reads other image formats too, so the signature is what limits this to PNG.
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    // Compared with the size in the header, before memory for the pixels is taken.
    constexpr std::int64_t mostTexels = 8192 * 8192;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = base::saturate(file.size());
    int width = 0, height = 0;
    if (!base::asText(file).starts_with(signature) || !stbi_info_from_memory(bytes, size, &width, &height, nullptr) ||
        std::int64_t{width} * height > mostTexels)
        throw base::FormatError("This is no PNG image, or one too large");
    // Asking for 4 channels gives RGBA whatever the file holds, which the row copies below count
    // on.
    const std::unique_ptr<stbi_uc, void (*)(void*)> image(
        stbi_load_from_memory(bytes, size, &width, &height, nullptr, 4), stbi_image_free);
    if (!image) throw base::FormatError("The PNG image is damaged");

    const std::size_t rowLength = width;
    std::vector<Color32> texels(rowLength * height);
    // With a height of 3, rows 0, 1 and 2 come from the file's rows 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<void*>(&texels[y * rowLength]), image.get() + (height - 1 - y) * rowLength * 4,
                    rowLength * 4);
    const Ref<PixelTexture> texture = makeAsset<PixelTexture>(width, height);
    texture->setTexels(texels);
    return texture;
}

base::Bytes encodePng(RenderTarget& target) {
    const std::vector<Color> pixels = target.readPixels();
    std::vector<std::uint8_t> image;
    image.reserve(pixels.size() * 3);
    for (int y = target.height() - 1; y >= 0; --y) {
        for (int x = 0; x < target.width(); ++x) {
            const Color32 color = Color32::from(pixels[y * target.width() + x]);
            image.insert(image.end(), {color.r, color.g, color.b});
        }
    }
    base::Bytes file;
    // stb may hand over the file in several pieces, so each is added to the end.
    const auto append = [](void* to, void* data, int size) {
        base::append(*static_cast<base::Bytes*>(to),
                     {static_cast<const std::byte*>(data), static_cast<std::size_t>(size)});
    };
    // A stride of 0 means that the rows follow each other without padding.
    if (!stbi_write_png_to_func(append, &file, target.width(), target.height(), 3, image.data(), 0))
        throw base::IoError("The image could not be encoded");
    return file;
}

}  // namespace host::gfx
