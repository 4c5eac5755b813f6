/*
 * Starts a material with its shader's name and property values, which `copy` then overlays with
 * the original's own.
 */
#include "host/gfx/material.h"

#include "base/type_builder.h"

namespace host::gfx {

Material::Material(Ref<Shader> shader) : _shader(std::move(shader)) {
    if (!_shader) return;
    setName(_shader->name());
    _shader->definition().properties.forEach([this](PropertyId id, const ValueView& value) { set(id, value); });
}

Ref<Material> Material::copy() const {
    const Ref<Material> twin = makeAsset<Material>(_shader);
    twin->setName(name());
    // Assigns the base part alone, hence the separate lines for queue and tags.
    static_cast<ShaderInputs&>(*twin) = *this;
    twin->_queue = _queue;
    twin->tags = tags;
    return twin;
}

// Zero counts as a set queue; negatives alone fall back.
int Material::queue() const { return _queue >= 0 ? _queue : _shader ? _shader->definition().queue : queue::opaque; }

void Material::describe(base::TypeBuilder<Material>& type) { type.extends<Asset>(); }

}  // namespace host::gfx
