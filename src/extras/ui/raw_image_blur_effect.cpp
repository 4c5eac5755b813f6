/*
 * Blurs a copy of a texture and shows it in a raw image, working on demand and not per frame. A
 * new texture or material goes through setUp, which makes a new copy; a new radius, shift or count
 * goes through reblur, which reuses the kept one. Both end in blur and then show, which owns the
 * swap of the old result for the new.
 */
#include "extras/ui/raw_image_blur_effect.h"

#include <algorithm>

#include "base/format.h"
#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/gfx/immediate.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {

void RawImageBlurEffect::onCreate() {
    _rawImage = sceneObject().getComponent<host::ui::RawImage>();
    setUp();
}

void RawImageBlurEffect::onDestroy() {
    // Source and result can be the same target, and comparing them keeps it from being released
    // twice.
    if (_result && _result != host::Ref<host::gfx::Texture>(_source)) host::destroyImmediately(_result);
    if (_source) host::destroyImmediately(_source);
    _result = nullptr;
    _source = nullptr;
}

void RawImageBlurEffect::setBlurRadius(float radius) {
    _blurRadius = radius;
    reblur();
}

void RawImageBlurEffect::setDownSample(int shift) {
    _downSample = shift;
    reblur();
}

void RawImageBlurEffect::setIteration(int count) {
    // Stored unchecked: zero or less simply means no blur rounds.
    _interation = count;
    reblur();
}

void RawImageBlurEffect::setMainTexture(host::Ref<host::gfx::Texture> texture) {
    _mainTexture = std::move(texture);
    setUp();
}

void RawImageBlurEffect::setMainMaterial(host::Ref<host::gfx::Material> material) {
    // The new material reaches the raw image through setUp, and only when a texture and a raw
    // image are present too.
    _mainMaterial = std::move(material);
    setUp();
}

void RawImageBlurEffect::setUp() {
    if (!_rawImage || !_mainTexture || !_mainMaterial) return;
    const auto copy = host::makeAsset<host::gfx::RenderTarget>(_mainTexture->width(), _mainTexture->height(), 0);
    copy->setName(base::format("raw image blur effect {0}", host::clock().time()));
    host::gfx::immediate::blit(_mainTexture, copy);
    _rawImage->setMaterial(_mainMaterial);
    const host::Ref<host::gfx::RenderTarget> replaced = _source;
    // _source changes before show is called, because show compares the old result with the current
    // copy; the previous copy lives on in replaced until the end.
    _source = copy;
    show(blur(copy));
    if (replaced) host::destroyImmediately(replaced);
}

void RawImageBlurEffect::reblur() {
    // It starts from the untouched copy, so blurs do not add up over several calls.
    if (_source) show(blur(_source));
}

host::Ref<host::gfx::Texture> RawImageBlurEffect::blur(const host::Ref<host::gfx::RenderTarget>& source) {
    const host::Ref<host::gfx::Material> material = _rawImage ? _rawImage->material() : nullptr;
    // With no material to blur with, the copy itself is shown.
    if (!material) return source;
    auto result = host::makeAsset<host::gfx::RenderTarget>(source->width(), source->height(), source->depthBits());
    result->setName("raw image blur result");
    // A shift as wide as the size would leave nothing to draw into.
    const int shift = std::clamp(_downSample, 0, 30);
    const int width = std::max(1, source->width() >> shift);
    // A source 1080 high with shift 2 is blurred at 270, and the lower limit of 1 keeps tiny
    // sources drawable.
    const int height = std::max(1, source->height() >> shift);
    host::gfx::TargetPool& pool = host::gfx::targetPool();
    const auto first = pool.take(width, height, 0, source->format());
    const auto second = pool.take(width, height, 0, source->format());
    host::gfx::immediate::blit(source, first);
    material->setFloat("_Distance", _blurRadius);
    for (int i = 0; i < _interation; ++i) {
        // The two targets take turns because each draw reads one and writes the other; the pair
        // brings the picture back to first.
        host::gfx::immediate::blit(first, second, material);
        host::gfx::immediate::blit(second, first, material);
    }
    host::gfx::immediate::blit(first, result);
    // Both targets go back to the pool only after first has been copied to the result.
    pool.release(first);
    pool.release(second);
    return result;
}

void RawImageBlurEffect::show(host::Ref<host::gfx::Texture> result) {
    // The live copy may be shown as the result itself; it is never released as one.
    if (_result && _result != result && _result != host::Ref<host::gfx::Texture>(_source))
        host::destroyImmediately(_result);
    // The member takes over the reference first, and the raw image is then given that same
    // texture.
    _result = std::move(result);
    if (_rawImage) _rawImage->setTexture(_result);
}

void RawImageBlurEffect::describe(base::TypeBuilder<RawImageBlurEffect>& type) {
    type.extends<host::Behaviour>();
    type.field("BlurRadius", &RawImageBlurEffect::_blurRadius);
    type.field("downSample", &RawImageBlurEffect::_downSample);
    type.field("_interation", &RawImageBlurEffect::_interation);
    type.field("mainTexture", &RawImageBlurEffect::_mainTexture);
    type.field("mainMaterial", &RawImageBlurEffect::_mainMaterial);
}

}  // namespace ovix::extras
