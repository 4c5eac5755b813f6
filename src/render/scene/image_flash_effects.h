#pragma once

#include "base/ordered_map.h"
#include "host/gfx/material.h"
#include "host/scene/behaviour.h"
#include "host/ui/image.h"

namespace ovix::render {

/// A GUI image effect that writes its values into its material every frame, changing the material itself, and can
/// hand that material to the raw image of its object. Main thread.
class ImageFlashEffect : public host::Behaviour {
public:
    host::Ref<host::gfx::Material> SobelOutlineMaterial;
    host::Ref<host::gfx::Material> instanceForPreview;  ///< Stored only.
    bool assignMaterialToRawImage = true;

    /// Nothing for a missing material.
    void updateMaterial(const host::Ref<host::gfx::Material>& material);
    /// Outside play mode the material itself; while playing its registered instance, of which there is none yet.
    host::Ref<host::gfx::Material> GetCurrentMaterial();

    static void describe(base::TypeBuilder<ImageFlashEffect>& type);

protected:
    using Instances = base::OrderedMap<host::Ref<host::gfx::Material>, host::Ref<host::gfx::Material>>;

    virtual void writeValues(host::gfx::Material& material) const = 0;
    /// Each class has its own.
    virtual Instances& materialInstances() const = 0;

private:
    void onUpdate() override { updateMaterial(SobelOutlineMaterial); }

    host::Ref<host::ui::RawImage> myRawImage;  ///< Looked up on first need.
    bool _lookedUp = false;
};

}  // namespace ovix::render

// Game code knows both effects without a namespace.

class BlackWhiteFlash final : public ovix::render::ImageFlashEffect {
public:
    float BWChange = 0, StepValue = 0, StepStrength = 0, Saturation = 0;
    float Contrast = 1, Strength = 1;
    bool Flash = false;

    static void describe(base::TypeBuilder<BlackWhiteFlash>& type);

private:
    void writeValues(host::gfx::Material& material) const override;
    Instances& materialInstances() const override;
};

class FlashChange final : public ovix::render::ImageFlashEffect {
public:
    float Hue = 0, Saturation = 1, Contrast = 1, BlurStrength = 0, Scale = 0, Offset = 0, OneMinus = 0;

    static void describe(base::TypeBuilder<FlashChange>& type);

private:
    void writeValues(host::gfx::Material& material) const override;
    Instances& materialInstances() const override;
};
