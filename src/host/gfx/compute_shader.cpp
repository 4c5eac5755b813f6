/*
 * Keeps one block of bindings for each kernel, at the same index as the kernel itself, so the
 * number from findKernel serves both bindings and dispatch. A dispatch looks values up in the
 * kernel's block first, then on the shader, then among the globals.
 */
#include "host/gfx/compute_shader.h"

#include "base/type_builder.h"
#include "host/gfx/shader_library.h"

namespace host::gfx {

// The bindings are sized from _definition because the argument has been moved from by then; this
// needs _definition to be declared before _bindings.
ComputeShader::ComputeShader(ComputeDefinition definition)
    : _definition(std::move(definition)), _bindings(_definition.kernels.size()) {
    setName(_definition.name);
}

Ref<ComputeShader> ComputeShader::add(ComputeDefinition definition) {
    return ShaderLibrary<ComputeShader>::instance().add(makeAsset<ComputeShader>(std::move(definition)));
}

Ref<ComputeShader> ComputeShader::find(std::string_view name) {
    return ShaderLibrary<ComputeShader>::instance().find(
        name, "{0}.compute", [name] { return ComputeDefinition{.name = std::string(name), .isBlank = true}; });
}

Ref<ComputeShader> ComputeShader::copy() const {
    const Ref<ComputeShader> twin = makeAsset<ComputeShader>(_definition);
    static_cast<ShaderInputs&>(*twin) = *this;
    twin->_bindings = _bindings;
    return twin;
}

int ComputeShader::findKernel(std::string_view name) {
    auto& kernels = _definition.kernels;
    auto kernel = std::ranges::find(kernels, name, &ComputeDefinition::Kernel::name);
    if (kernel == kernels.end()) {
        if (!_definition.isBlank)
            throw base::ArgumentError(base::format("Compute shader \"{0}\" has no kernel \"{1}\"", this->name(), name));
        // The search stopped at the end, so this appends and earlier indices stay valid: a blank
        // shader gives its first name 0 and the next 1.
        kernel = kernels.insert(kernel, {std::string(name)});
        _bindings.emplace_back();
    }
    return static_cast<int>(kernel - kernels.begin());
}

void ComputeShader::dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    // Looking the bindings up here makes an unknown kernel throw before the queue is submitted.
    const DispatchCall call{this, kernel, {groupsX, groupsY, groupsZ}, {{&bindings(kernel)}, this}};
    RenderContext().submit();
    if (groupsX > 0 && groupsY > 0 && groupsZ > 0) device().dispatch(call);
}

void ComputeShader::describe(base::TypeBuilder<ComputeShader>& type) { type.extends<Asset>(); }

}  // namespace host::gfx
