/*
 * Keeps a shader's definition as an asset and sends additions and lookups by name to the shared
 * library.
 */
#include "host/gfx/shader.h"

#include "base/type_builder.h"
#include "host/gfx/shader_library.h"

namespace host::gfx {

Shader::Shader(ShaderDefinition definition) : _definition(std::move(definition)) { setName(_definition.name); }

Ref<Shader> Shader::add(ShaderDefinition definition) {
    return ShaderLibrary<Shader>::instance().add(makeAsset<Shader>(std::move(definition)));
}

Ref<Shader> Shader::find(std::string_view name) {
    return ShaderLibrary<Shader>::instance().find(name, "shaders/{0}.shader", [name] {
        // The blank has a single default pass, made only if nothing is found and the device
        // invents shaders.
        return ShaderDefinition{.name = std::string(name), .passes = {ShaderPass()}, .isBlank = true};
    });
}

const ShaderPass* Shader::pass(int index) const {
    // A blank answers index 3 with pass 0, but a negative index still gives null.
    if (_definition.isBlank && index > 0) index = 0;
    return index >= 0 && index < passCount() ? &_definition.passes[index] : nullptr;
}

void Shader::describe(base::TypeBuilder<Shader>& type) { type.extends<Asset>(); }

}  // namespace host::gfx
