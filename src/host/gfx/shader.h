#pragma once

#include <string>
#include <vector>

#include "host/gfx/render_state.h"
#include "host/gfx/shader_values.h"

namespace host::gfx {

struct ShaderPass {
    /// A part of the state that a shader value decides, draw by draw.
    struct DrivenState {
        PropertyId property;
        void (*apply)(RenderState& state, int value);
    };

    PassTag tag = defaultPassTag;
    RenderState state;
    std::vector<DrivenState> drivenStates;
    std::string vertexCode;
    std::string fragmentCode;
};

/// What a ".shader" file says; docs/formats.md has the form.
struct ShaderDefinition {
    std::string name;
    int queue = queue::opaque;
    PropertyBlock properties;       ///< What a new material starts with.
    std::vector<Keyword> keywords;  ///< Those that its code tests.
    std::vector<ShaderPass> passes;
    /// A stand-in for a shader that is not there: every pass index means its first pass.
    bool isBlank = false;
};

/// The passes that draw a material.
class Shader final : public DeviceAsset {
public:
    explicit Shader(ShaderDefinition definition);

    /// Makes a shader that `find` knows from now on, in place of any other of its name.
    static Ref<Shader> add(ShaderDefinition definition);
    /// A shader that was added or loaded, else "shaders/<name>.shader" of the built-in resources. Empty when missing.
    static Ref<Shader> find(std::string_view name);

    const ShaderDefinition& definition() const { return _definition; }
    int passCount() const { return static_cast<int>(_definition.passes.size()); }
    /// Null for an index that it lacks.
    const ShaderPass* pass(int index) const;

    static void describe(base::TypeBuilder<Shader>& type);

private:
    ShaderDefinition _definition;
};

}  // namespace host::gfx
