#include "render/scene/image_flash_effects.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/scene/scene_object.h"

namespace ovix::render {

void ImageFlashEffect::updateMaterial(const host::Ref<host::gfx::Material>& material) {
    if (!material) return;
    writeValues(*material);
    if (!assignMaterialToRawImage) return;
    if (!std::exchange(_lookedUp, true)) myRawImage = sceneObject().getComponent<host::ui::RawImage>();
    if (myRawImage) myRawImage->setMaterial(material);
}

host::Ref<host::gfx::Material> ImageFlashEffect::GetCurrentMaterial() {
    if (!host::application().isPlaying) return SobelOutlineMaterial;
    const host::Ref<host::gfx::Material>* instance = materialInstances().find(SobelOutlineMaterial);
    return instance ? *instance : nullptr;
}

void ImageFlashEffect::describe(base::TypeBuilder<ImageFlashEffect>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ImageFlashEffect, SobelOutlineMaterial, instanceForPreview, assignMaterialToRawImage);
}

}  // namespace ovix::render

using ovix::render::ImageFlashEffect;

void BlackWhiteFlash::writeValues(host::gfx::Material& material) const {
    material.setFloat("_BWChange", BWChange);
    material.setFloat("_StepStrength", StepStrength);
    material.setFloat("_Saturation", Saturation);
    material.setFloat("_StepValue", StepValue);
    material.setFloat("_Contrast", Contrast);
    material.setFloat("_Strength", Strength);
    material.setFloat("_Flash", Flash ? 1.0f : 0.0f);
}

ImageFlashEffect::Instances& BlackWhiteFlash::materialInstances() const {
    static Instances instances;
    return instances;
}

void FlashChange::writeValues(host::gfx::Material& material) const {
    material.setFloat("_Hue", Hue);
    material.setFloat("_Saturation", Saturation);
    material.setFloat("_Contrast", Contrast);
    material.setFloat("_BlurStrength", BlurStrength);
    material.setFloat("_Scale", Scale);
    material.setFloat("_Offset", Offset);
    material.setFloat("_OneMinus", OneMinus);
}

ImageFlashEffect::Instances& FlashChange::materialInstances() const {
    static Instances instances;
    return instances;
}

void BlackWhiteFlash::describe(base::TypeBuilder<BlackWhiteFlash>& type) {
    type.extends<ImageFlashEffect>();
    OVIX_FIELDS(type, BlackWhiteFlash, BWChange, StepValue, StepStrength, Saturation, Contrast, Strength, Flash);
}

void FlashChange::describe(base::TypeBuilder<FlashChange>& type) {
    type.extends<ImageFlashEffect>();
    OVIX_FIELDS(type, FlashChange, Hue, Saturation, Contrast, BlurStrength, Scale, Offset, OneMinus);
}
