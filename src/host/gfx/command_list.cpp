/*
 * Holds recorded commands and the numbers that their values share. A value command stores an
 * offset and a count into the `numbers` array, so a list's commands and numbers have to be copied
 * and cleared together. The file also builds draw and clear commands from renderers and cameras,
 * and makes the mesh and material for plain blits on demand.
 */
#include "host/gfx/command_list.h"

#include "base/immortal.h"
#include "host/gfx/shader_file.h"

namespace host::gfx {
namespace {

// The texture coordinates come from the corner positions, where -1 becomes 0 and 1 becomes 1, so
// the mesh's own `uvs` are not read.
constexpr std::string_view copyShader = R"(@shader Copy
@pass
@vertex
layout(location = 0) in vec3 position;
out vec2 uv;
void main() {
    uv = position.xy * 0.5 + 0.5;
    gl_Position = vec4(position, 1.0);
}
@fragment
uniform sampler2D _MainTex;
in vec2 uv;
out vec4 color;
void main() { color = texture(_MainTex, uv); }
)";

}  // namespace

command::Clear command::Clear::of(const Camera& camera) {
    // Depth is cleared in every mode but `Nothing`, colour only for `Sky` and `SolidColor`.
    const ClearMode mode = camera.clearMode;
    return {mode != ClearMode::Nothing, mode == ClearMode::Sky || mode == ClearMode::SolidColor, camera.background};
}

command::Draw command::Draw::of(Renderer& renderer, int slot, const Ref<Material>& material, int pass) {
    return of(&renderer, *renderer.drawnMesh(), renderer.transform().localToWorld(), slot, material, pass);
}

command::Draw command::Draw::of(Ref<Renderer> renderer, Mesh& mesh, const Mat4& localToWorld, int slot,
                                Ref<Material> material, int pass) {
    // A slot beyond the last submesh draws the last one: slot 3 of a mesh with two gives submesh
    // 1, while `slot` stays 3 to find the renderer's block. A mesh without submeshes gives -1,
    // which the queue skips.
    return {.mesh = &mesh,
            .material = std::move(material),
            .pass = pass,
            .localToWorld = localToWorld,
            .subMesh = std::min(slot, mesh.subMeshCount() - 1),
            .invertsCulling = invertedCulling(),
            .renderer = std::move(renderer),
            .slot = slot};
}

void CommandList::addValue(command::Scope scope, PropertyId id, const ValueView& value) {
    // The offset is the array's length before the insertion below: with 16 numbers stored, a value
    // of four gets offset 16 and count 4.
    add(command::SetValue{scope, id, value.kind, value.integer, numbers.size(), value.numbers.size(), value.texture,
                          value.buffer});
    numbers.insert(numbers.end(), value.numbers.begin(), value.numbers.end());
}

// The view points into `numbers`, so it must not be kept once the list grows or is cleared.
ValueView CommandList::valueOf(const command::SetValue& command) const {
    return {command.kind, command.integer, std::span(numbers).subspan(command.firstNumber, command.numberCount),
            command.texture.get(), command.buffer.get()};
}

void CommandList::append(const CommandList& other) {
    // Offsets move up by our count, so `numbers` may only grow after the loop: with 10 of our own,
    // offset 4 becomes 14. `other` must be a different list, as the loop adds to `commands` while
    // it walks.
    for (const Command& command : other.commands)
        if (auto* value = std::get_if<command::SetValue>(&commands.emplace_back(command)))
            value->firstNumber += numbers.size();
    numbers.insert(numbers.end(), other.numbers.begin(), other.numbers.end());
}

void CommandList::clear() {
    commands.clear();
    numbers.clear();
}

const Ref<Mesh>& screenMesh() {
    static base::Immortal<Ref<Mesh>> mesh;
    if (!*mesh) {
        *mesh = makeAsset<Mesh>(MeshData{.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                         .uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                                         .subMeshes = {{0, 1, 2, 0, 2, 3}}});
    }
    return *mesh;
}

const Ref<Material>& copyMaterial() {
    static base::Immortal<Ref<Material>> material;
    if (!*material) *material = makeAsset<Material>(makeAsset<Shader>(parseShader(copyShader)));
    return *material;
}

}  // namespace host::gfx
