/*
 * Feeds authored values and textures to the materials of UI images, and runs a line through a list
 * of transforms. The updating behaviours push their current values every frame and skip the work
 * while a component or material is missing. The blur works differently: it runs only on creation
 * or when a setter is called. There setUp copies the main texture, blur turns that copy into a new
 * result, and show puts the result on the raw image and releases the one before. The copy is kept,
 * so a changed blur setting needs no new copy.
 */
#include "extras/ui/material_behaviours.h"

#include <algorithm>

#include "base/format.h"
#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/gfx/immediate.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"

namespace ovix::extras {

void ShaderPropertyChanger_Vector::onCreate() {
    _image = sceneObject().getComponent<host::ui::Image>();
    // The name is resolved once here, so a later change of PropertyName has no effect, while Value
    // is read afresh in each update.
    if (!PropertyName.empty()) _property = host::gfx::PropertyId(PropertyName);
}

void ShaderPropertyChanger_Vector::onUpdate() {
    if (!_image || !_property) return;
    // The material is asked for again every frame instead of being kept, so the value goes to
    // whichever one the image returns now.
    if (const host::Ref<host::gfx::Material> material = _image->materialForRendering())
        material->setVector(*_property, Value);
}

void ShaderPropertyChanger_Vector::describe(base::TypeBuilder<ShaderPropertyChanger_Vector>& type) {
    type.extends<host::Behaviour>();
    type.field("PropertyName", &ShaderPropertyChanger_Vector::PropertyName);
    type.field("Value", &ShaderPropertyChanger_Vector::Value);
}

// Noise and snow are handled apart, so either image may be left unset. A material once taken is
// kept while it lives, so assigning another image later does not redirect the values.
void ConversationAnimatorNoiseShaderHelper::onUpdate() {
    // A material is taken once its image is set; its values follow from the next frame on.
    if (_noiseMaterial) {
        _noiseMaterial->setFloat("_ScanLinePercent", GanRaoXianZongXiangBaiFenBi);
        _noiseMaterial->setFloat("_ScanLineJitter", GanRaoXianHengXiangBaiFenBi);
        _noiseMaterial->setFloat("_VerticalJump", ChuiZhiShuaXinChangDu);
        _noiseMaterial->setFloat("_VerticalJumpSpeed", ChuiZhiShuaXinSuDu);
        _noiseMaterial->setFloat("_HorizontalShake", ZuoYouDouDongFanWei);
        _noiseMaterial->setFloat("_ColorDriftX", YanSeZuoYouPianYiCanShu);
        _noiseMaterial->setFloat("_ColorDriftY", YanSeZuoYouPianYiSuDu);
        _noiseMaterial->setColor("_Color", Color_);
    } else if (nosieImage) {
        _noiseMaterial = nosieImage->materialForRendering();
    }
    if (_snowMaterial) {
        _snowMaterial->setFloat("_Size", XueHuaDaXiao);
        // Only the opacity is authored; the colour stays white, so the default 0.5 gives (1, 1, 1,
        // 0.5).
        _snowMaterial->setColor("_Color", host::Color(1, 1, 1, XueHuaTouMingDu));
    } else if (snowImage) {
        _snowMaterial = snowImage->materialForRendering();
    }
}

void ConversationAnimatorNoiseShaderHelper::describe(base::TypeBuilder<ConversationAnimatorNoiseShaderHelper>& type) {
    using Self = ConversationAnimatorNoiseShaderHelper;
    type.extends<host::Behaviour>();
    type.field("GanRaoXianZongXiangBaiFenBi", &Self::GanRaoXianZongXiangBaiFenBi);
    type.field("GanRaoXianHengXiangBaiFenBi", &Self::GanRaoXianHengXiangBaiFenBi);
    type.field("ChuiZhiShuaXinChangDu", &Self::ChuiZhiShuaXinChangDu);
    type.field("ChuiZhiShuaXinSuDu", &Self::ChuiZhiShuaXinSuDu);
    type.field("ZuoYouDouDongFanWei", &Self::ZuoYouDouDongFanWei);
    type.field("YanSeZuoYouPianYiCanShu", &Self::YanSeZuoYouPianYiCanShu);
    type.field("YanSeZuoYouPianYiSuDu", &Self::YanSeZuoYouPianYiSuDu);
    type.field("Color", &Self::Color_);
    type.field("XueHuaDaXiao", &Self::XueHuaDaXiao);
    type.field("XueHuaTouMingDu", &Self::XueHuaTouMingDu);
    type.field("nosieImage", &Self::nosieImage);
    type.field("snowImage", &Self::snowImage);
}

// The raw image must be found before setUp, which does nothing without it.
void RawImageBlurEffect::onCreate() {
    _rawImage = sceneObject().getComponent<host::ui::RawImage>();
    setUp();
}

void RawImageBlurEffect::onDestroy() {
    // When blur had no material the result is the source itself, so it is skipped here and
    // released once, by the next line.
    if (_result && _result != host::Ref<host::gfx::Texture>(_source)) host::destroyImmediately(_result);
    if (_source) host::destroyImmediately(_source);
    _result = nullptr;
    _source = nullptr;
}

void RawImageBlurEffect::setBlurRadius(float radius) {
    _blurRadius = radius;
    reblur();
}

// The shift is stored as given and limited only inside blur, so downSample() returns the caller's
// value even when it is out of range.
void RawImageBlurEffect::setDownSample(int shift) {
    _downSample = shift;
    reblur();
}

void RawImageBlurEffect::setIteration(int count) {
    _interation = count;
    reblur();
}

// With a null texture setUp returns early, and the picture shown before stays.
void RawImageBlurEffect::setMainTexture(host::Ref<host::gfx::Texture> texture) {
    _mainTexture = std::move(texture);
    setUp();
}

void RawImageBlurEffect::setMainMaterial(host::Ref<host::gfx::Material> material) {
    _mainMaterial = std::move(material);
    setUp();
}

// Rebuilds everything from the main texture. It needs the raw image, texture and material
// together, so the setters may be called in either order and the last missing piece starts the
// work.
void RawImageBlurEffect::setUp() {
    if (!_rawImage || !_mainTexture || !_mainMaterial) return;
    // A full-size copy of the unblurred picture lets reblur start from it each time, so repeated
    // setter calls do not blur an already blurred image.
    const auto copy = host::makeAsset<host::gfx::RenderTarget>(_mainTexture->width(), _mainTexture->height(), 0);
    copy->setName(base::format("raw image blur effect {0}", host::clock().time()));
    host::gfx::immediate::blit(_mainTexture, copy);
    // This has to come before blur, which reads its material back from the raw image and not from
    // _mainMaterial.
    _rawImage->setMaterial(_mainMaterial);
    // The old copy is held here because _source must name the new one before show runs, and it is
    // released only after show has replaced the result.
    const host::Ref<host::gfx::RenderTarget> replaced = _source;
    _source = copy;
    show(blur(copy));
    if (replaced) host::destroyImmediately(replaced);
}

// Before the first successful setUp there is no copy, so the blur setters only store their value
// and setUp uses it later.
void RawImageBlurEffect::reblur() {
    if (_source) show(blur(_source));
}

// Shrinks the source into a pooled target, blurs it back and forth between two such targets, and
// stretches it into a new full-size result that the caller owns. Without a material it returns the
// source itself, which is why show and onDestroy compare the two.
host::Ref<host::gfx::Texture> RawImageBlurEffect::blur(const host::Ref<host::gfx::RenderTarget>& source) {
    const host::Ref<host::gfx::Material> material = _rawImage ? _rawImage->material() : nullptr;
    if (!material) return source;
    auto result = host::makeAsset<host::gfx::RenderTarget>(source->width(), source->height(), source->depthBits());
    result->setName("raw image blur result");
    // A shift as wide as the size would leave nothing to draw into.
    const int shift = std::clamp(_downSample, 0, 30);
    // Each step of the shift halves the size: 1920 >> 2 is 480. A small side such as 3 >> 2 would
    // give 0, so it is raised to 1.
    const int width = std::max(1, source->width() >> shift);
    const int height = std::max(1, source->height() >> shift);
    host::gfx::TargetPool& pool = host::gfx::targetPool();
    const auto first = pool.take(width, height, 0, source->format());
    const auto second = pool.take(width, height, 0, source->format());
    host::gfx::immediate::blit(source, first);
    material->setFloat("_Distance", _blurRadius);
    // Each round draws twice, so the picture always ends in first; the default 3 rounds make six
    // draws. A count of zero or less skips the loop and leaves just the shrunken copy.
    for (int i = 0; i < _interation; ++i) {
        host::gfx::immediate::blit(first, second, material);
        host::gfx::immediate::blit(second, first, material);
    }
    // The result is not a pooled target because it stays on show after both pooled ones are given
    // back, which must wait until this copy is drawn.
    host::gfx::immediate::blit(first, result);
    pool.release(first);
    pool.release(second);
    return result;
}

// Takes over the new result. Being handed the texture already shown must not release it, hence the
// comparison with the old one.
void RawImageBlurEffect::show(host::Ref<host::gfx::Texture> result) {
    // The live copy may be shown as the result itself; it is never released as one.
    if (_result && _result != result && _result != host::Ref<host::gfx::Texture>(_source))
        host::destroyImmediately(_result);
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

// One map serves all instances; it is built at the first call.
std::unordered_map<host::Ref<host::gfx::Material>, host::Ref<host::gfx::Material>>& Line::materialInstances() {
    static base::Immortal<std::unordered_map<host::Ref<host::gfx::Material>, host::Ref<host::gfx::Material>>> map;
    return *map;
}

host::Ref<host::gfx::Material> Line::GetCurrentMaterial() const {
    if (!host::application().isPlaying) return SobelOutlineMaterial;
    // Looking up with find adds no entry for an unknown material, which operator[] would do.
    const auto found = materialInstances().find(SobelOutlineMaterial);
    return found == materialInstances().end() ? nullptr : found->second;
}

void Line::updateMaterial(const host::Ref<host::gfx::Material>& material) const {
    // Accepting null lets onUpdate call this before it checks the material itself.
    if (!material) return;
    material->setFloat("_Strength", Strength);
    material->setFloat("_AddValue", AddValue);
    material->setFloat("_Divide", Divide);
}

void Line::onUpdate() {
    // The values go to the authored material itself, so when two of these behaviours share it, the
    // one that updates last decides them.
    updateMaterial(SobelOutlineMaterial);
    if (!assignMaterialToRawImage || !SobelOutlineMaterial) return;
    // The exchange sets the flag and returns its old value, so the search runs once even if it
    // finds nothing; a raw image added afterwards is not picked up.
    if (!std::exchange(_lookedUp, true)) _rawImage = sceneObject().getComponent<host::ui::RawImage>();
    if (_rawImage) _rawImage->setMaterial(SobelOutlineMaterial);
}

void Line::describe(base::TypeBuilder<Line>& type) {
    type.extends<host::Behaviour>();
    type.field("SobelOutlineMaterial", &Line::SobelOutlineMaterial);
    type.field("Strength", &Line::Strength);
    type.field("AddValue", &Line::AddValue);
    type.field("Divide", &Line::Divide);
    type.field("assignMaterialToRawImage", &Line::assignMaterialToRawImage);
}

// Sets up the line once. Without a line renderer the behaviour switches itself off.
void LineRenderHelper::onCreate() {
    _line = sceneObject().getComponent<host::gfx::LineRenderer>();
    if (!_line) {
        setEnabled(false);
        return;
    }
    _line->castsShadows = false;
    _line->receivesShadows = false;
    // onUpdate writes world positions, so the points must not be taken relative to the object.
    _line->inWorldSpace = true;
    _line->usesLightProbes = false;
    _line->usesReflectionProbes = false;
    _line->tilesTexture = true;
    // The scale is read only at creation: a world scale of 1.5 gives 3, and later scaling does not
    // change it.
    _line->widthScale = 2 * transform().worldScale().x;
}

void LineRenderHelper::setTargets(std::vector<host::Ref<host::Transform>> targets) {
    _targets = std::move(targets);
    // A list with entries switches the behaviour on even where onCreate found no line, so onUpdate
    // checks for the line again.
    setEnabled(!_targets.empty());
    // Sizing the points now keeps their count right before the next update; an empty list leaves
    // them as they were.
    if (_line && !_targets.empty()) _line->points.resize(_targets.size());
}

void LineRenderHelper::onUpdate() {
    if (!_line || _targets.empty()) return;
    // Authored targets never pass the setter, so the points are sized here.
    _line->points.resize(_targets.size());
    for (std::size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i]) _line->points[i] = _targets[i]->position();
}

void LineRenderHelper::describe(base::TypeBuilder<LineRenderHelper>& type) {
    type.extends<host::Behaviour>();
    type.field("Targets", &LineRenderHelper::_targets);
}

}  // namespace ovix::extras
