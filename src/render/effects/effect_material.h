#pragma once

#include <string_view>

#include "host/gfx/material.h"

namespace ovix::render {

/// A new material of a hidden effect shader. Throws NullReferenceError when the shader is not there, since no effect
/// can draw without it.
host::Ref<host::gfx::Material> makeEffectMaterial(std::string_view shaderName);

}  // namespace ovix::render
