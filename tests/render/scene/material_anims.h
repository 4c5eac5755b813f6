#pragma once

#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "support/gfx_test.h"

namespace ovix::render {

/// A renderer whose slots use these shaders; a keyword listed beside a shader is enabled on that slot's material.
inline host::Ref<host::gfx::MeshRenderer> rendererWith(std::initializer_list<std::pair<std::string, std::string>> slots,
                                                       const host::Vec3& position = {}) {
    auto renderer = support::makeObject("prop", nullptr, position);
    renderer->materials.clear();
    for (const auto& [shader, keyword] : slots) {
        auto material = host::makeAsset<host::gfx::Material>(
            host::gfx::Shader::find(shader) ? host::gfx::Shader::find(shader) : support::makeShader(shader));
        if (!keyword.empty()) material->enableKeyword(keyword);
        renderer->materials.push_back(material);
    }
    return renderer;
}

}  // namespace ovix::render
