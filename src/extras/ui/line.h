#pragma once

#include <unordered_map>

#include "host/gfx/material.h"
#include "host/scene/behaviour.h"
#include "host/ui/image.h"

namespace ovix::extras {

/// Pushes the strength of a Sobel outline to its material, and puts that material on its object's raw image.
/// Main thread.
class Line : public host::Behaviour {
public:
    host::Ref<host::gfx::Material> SobelOutlineMaterial;
    float Strength = 0;
    float AddValue = 0;
    float Divide = 2;
    bool assignMaterialToRawImage = true;

    /// While playing, the instance made for `SobelOutlineMaterial`, which nothing makes, so none.
    host::Ref<host::gfx::Material> GetCurrentMaterial() const;
    /// Pushes the three values to `material`.
    void updateMaterial(const host::Ref<host::gfx::Material>& material) const;

    static std::unordered_map<host::Ref<host::gfx::Material>, host::Ref<host::gfx::Material>>& materialInstances();
    static void describe(base::TypeBuilder<Line>& type);

private:
    void onUpdate() override;

    host::Ref<host::ui::RawImage> _rawImage;
    bool _lookedUp = false;
};

}  // namespace ovix::extras
