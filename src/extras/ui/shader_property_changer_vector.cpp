/*
 * Finds the image and turns the property name into an id once, at creation, then writes the
 * current `Value` to the rendering material every frame, so a later change of `Value` shows while
 * one of `PropertyName` does not.
 */
#include "extras/ui/shader_property_changer_vector.h"

#include "base/type_builder.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {

void ShaderPropertyChanger_Vector::onCreate() {
    _image = sceneObject().getComponent<host::ui::Image>();
    if (!PropertyName.empty()) _property = host::gfx::PropertyId(PropertyName);
}

void ShaderPropertyChanger_Vector::onUpdate() {
    if (!_image || !_property) return;
    if (const host::Ref<host::gfx::Material> material = _image->materialForRendering())
        material->setVector(*_property, Value);
}

void ShaderPropertyChanger_Vector::describe(base::TypeBuilder<ShaderPropertyChanger_Vector>& type) {
    type.extends<host::Behaviour>();
    type.field("PropertyName", &ShaderPropertyChanger_Vector::PropertyName);
    type.field("Value", &ShaderPropertyChanger_Vector::Value);
}

}  // namespace ovix::extras
