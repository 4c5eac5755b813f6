#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/gfx/compute_shader.h"
#include "host/gfx/shader.h"

// The texts of ".shader" and ".compute" files; docs/formats.md has the form. Faults throw FormatError, with the line.
namespace host::gfx {

/// Gives the text of the file that an "@include" names.
using IncludeReader = std::function<std::string(std::string_view path)>;

ShaderDefinition parseShader(std::string_view text, const IncludeReader& include = {});
ComputeDefinition parseComputeShader(std::string name, std::string_view text, const IncludeReader& include = {});

}  // namespace host::gfx
