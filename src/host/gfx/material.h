#pragma once

#include <optional>

#include "base/ordered_map.h"
#include "host/gfx/shader.h"

namespace host::gfx {

/// A shader with values and keywords: `makeAsset<Material>(Shader::find("Name"))`. They are read when a draw runs, not
/// when it is recorded. It starts with the shader's properties; without a shader it draws nothing.
class Material final : public Asset, public ShaderInputs {
public:
    explicit Material(Ref<Shader> shader = nullptr);

    /// With the same name, shader, values, keywords, queue and tags.
    Ref<Material> copy() const;

    const Ref<Shader>& shader() const { return _shader; }
    int passCount() const { return _shader ? _shader->passCount() : 0; }

    /// The shader's, until one is set.
    int queue() const;
    /// A negative one goes back to the shader's.
    void setQueue(int queue) { _queue = queue; }

    /// Labels for tools. Stored only.
    base::OrderedMap<std::string, std::string> tags;

    static void describe(base::TypeBuilder<Material>& type);

private:
    void onDestroy() override { clear(); }

    Ref<Shader> _shader;
    int _queue = -1;
};

}  // namespace host::gfx
