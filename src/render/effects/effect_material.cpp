/*
 * Looks a shader up by name and wraps it in a new material on each call, so callers keep the
 * result instead of asking again every frame.
 */
#include "render/effects/effect_material.h"

#include <fmt/format.h>

#include "base/error.h"

namespace ovix::render {

host::Ref<host::gfx::Material> makeEffectMaterial(std::string_view shaderName) {
    host::Ref<host::gfx::Shader> shader = host::gfx::Shader::find(shaderName);
    if (!shader) throw base::NullReferenceError(fmt::format("The shader \"{}\" is missing", shaderName));
    return host::makeAsset<host::gfx::Material>(std::move(shader));
}

}  // namespace ovix::render
