#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/gfx/shader_values.h"

namespace host::gfx {

/// What a ".compute" file says; docs/formats.md has the form.
struct ComputeDefinition {
    struct Kernel {
        std::string name;
        std::string code;
    };

    std::string name;
    std::vector<Keyword> keywords;  ///< Those that its code tests.
    std::vector<Kernel> kernels;
    /// A stand-in for a compute shader that is not there: it has whichever kernel is asked for.
    bool isBlank = false;
};

/// Kernels with their keywords and values. What is set on the shader holds for every kernel; what is set on
/// `bindings(kernel)` holds for that one, and comes first.
class ComputeShader final : public DeviceAsset, public ShaderInputs {
public:
    explicit ComputeShader(ComputeDefinition definition);

    /// Makes a compute shader that `find` knows from now on.
    static Ref<ComputeShader> add(ComputeDefinition definition);
    /// One that was added, else "<name>.compute" of the built-in resources. Empty when missing. All callers share it.
    static Ref<ComputeShader> find(std::string_view name);
    /// With keywords, values and bindings of its own, which start as this one's.
    Ref<ComputeShader> copy() const;

    const ComputeDefinition& definition() const { return _definition; }
    /// Throws ArgumentError for an unknown name.
    int findKernel(std::string_view name);
    /// The kernel's buffers and textures. Like `dispatch`, it throws OutOfRangeError for an unknown kernel.
    PropertyBlock& bindings(int kernel) { return base::at(_bindings, kernel); }

    /// Runs the queued commands, then that many thread groups. Nothing runs when a count is below 1.
    void dispatch(int kernel, int groupsX, int groupsY = 1, int groupsZ = 1);

    static void describe(base::TypeBuilder<ComputeShader>& type);

private:
    ComputeDefinition _definition;
    std::deque<PropertyBlock> _bindings;
};

}  // namespace host::gfx
