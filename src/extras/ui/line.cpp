/*
 * Writes three floats to the outline material on each update and, if asked to, assigns that same
 * material to the raw image on its object. The image is looked up once and then held, while the
 * assignment is repeated.
 */
#include "extras/ui/line.h"

#include <utility>

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {

std::unordered_map<host::Ref<host::gfx::Material>, host::Ref<host::gfx::Material>>& Line::materialInstances() {
    static base::Immortal<std::unordered_map<host::Ref<host::gfx::Material>, host::Ref<host::gfx::Material>>> map;
    return *map;
}

host::Ref<host::gfx::Material> Line::GetCurrentMaterial() const {
    if (!host::application().isPlaying) return SobelOutlineMaterial;
    // Uses find, not the index operator, so that asking never adds an empty entry to the shared
    // map.
    const auto found = materialInstances().find(SobelOutlineMaterial);
    return found == materialInstances().end() ? nullptr : found->second;
}

void Line::updateMaterial(const host::Ref<host::gfx::Material>& material) const {
    if (!material) return;
    material->setFloat("_Strength", Strength);
    material->setFloat("_AddValue", AddValue);
    material->setFloat("_Divide", Divide);
}

void Line::onUpdate() {
    // Comes before the checks, so the values are pushed even when assignment is off; a null
    // material is turned away inside the call.
    updateMaterial(SobelOutlineMaterial);
    if (!assignMaterialToRawImage || !SobelOutlineMaterial) return;
    // The flag is set whatever the lookup finds, so an object without a raw image is not searched
    // again.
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

}  // namespace ovix::extras
