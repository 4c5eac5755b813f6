/*
 * Registers the graphics types with a module and ties five file extensions to readers that turn an
 * asset file into objects. Shaders go through text parsers that can pull in includes, meshes and
 * materials through JSON, and images through the PNG decoder. Errors in the content leave the
 * readers as exceptions; nothing is caught here.
 */
#include "host/gfx/types.h"

#include <nlohmann/json.hpp>

#include "base/enum_text.h"
#include "host/assets/asset_folder.h"
#include "host/gfx/image_file.h"
#include "host/gfx/particle_system.h"
#include "host/gfx/render_settings.h"
#include "host/gfx/shader_file.h"
#include "host/gfx/sprite.h"
#include "host/gfx/stock_pipeline.h"

namespace host::gfx {
namespace {

using base::Json;
using Objects = std::vector<Ref<Object>>;

// Reads JSON into a T that starts out value-initialized. The file's references go along so that
// the JSON can name other assets, such as a material's textures.
template <class T>
T readAs(const Json& json, const AssetFile& file) {
    T value{};
    base::readJson(json, base::viewOf(value), file.references());
    return value;
}

IncludeReader includesOf(const AssetFile& file) {
    // The lambda holds `file` by reference, so the reader must not be used after the file is gone.
    return [&file](std::string_view path) {
        return std::string(file.require(path, base::typeOf<TextAsset>()).as<TextAsset>()->text());
    };
}

Objects readShader(AssetFile& file) { return {Shader::add(parseShader(base::asText(file.bytes), includesOf(file)))}; }

Objects readComputeShader(AssetFile& file) {
    // The name is the whole path without its extension: "fx/blur.compute" gives "fx/blur".
    const std::string name = base::Path(file.path).replace_extension();
    return {makeAsset<ComputeShader>(parseComputeShader(name, base::asText(file.bytes), includesOf(file)))};
}

// Gives two objects for one file, the texture first and then a sprite made from it, which takes
// the file's name.
Objects readImage(AssetFile& file) {
    const Ref<PixelTexture> texture = decodePng(file.bytes);
    const Ref<Sprite> sprite = makeAsset<Sprite>(texture);
    sprite->setName(file.name());
    return {texture, sprite};
}

Objects readMesh(AssetFile& file) {
    const Json json = base::parseJson(base::asText(file.bytes));
    // A "primitive" member wins: the mesh data is copied from the generated mesh, and other
    // members of the file are not read.
    MeshData data = json.contains("primitive") ? Mesh::primitive(readAs<Primitive>(json["primitive"], file))->data()
                                               : readAs<MeshData>(json, file);
    // Normals given by the file are kept; they are computed only when there are none.
    if (data.normals.empty()) data.computeNormals();
    return {makeAsset<Mesh>(std::move(data))};
}

Objects readMaterial(AssetFile& file) {
    const Json json = base::parseJson(base::asText(file.bytes));
    // A material must have this member, as at() throws without it. A string is looked up as a
    // shader name, anything else is read as an asset reference.
    const Json& named = json.at("shader");
    const Ref<Shader> shader =
        named.is_string() ? Shader::find(named.get<std::string>()) : readAs<Ref<Shader>>(named, file);
    if (!shader) throw base::FormatError("there is no shader " + base::jsonText(named));

    const Ref<Material> material = makeAsset<Material>(shader);
    material->setName(file.name());
    material->setQueue(json.value("queue", -1));
    for (const std::string& keyword : json.value("keywords", std::vector<std::string>()))
        material->enableKeyword(keyword);
    // Needs a variable of its own, because items() only refers to the object while the loop runs.
    const Json values = json.value("values", Json::object());
    for (const auto& [name, value] : values.items()) {
        // The JSON kind picks the property kind: 0.5 sets a float, [1, 0, 0, 1] a vector, and
        // whatever is left is read as a texture reference.
        if (value.is_number())
            material->setFloat(name, value.get<float>());
        else if (value.is_array())
            material->setVector(name, readAs<Vec4>(value, file));
        else
            material->setTexture(name, readAs<Ref<Texture>>(value, file));
    }
    return {material};
}

}  // namespace

void registerGfxTypes(base::Module& module) {
    module.add<Texture, PixelTexture, RenderTarget, Sprite, Shader, Material, ComputeShader, ComputeBuffer, Mesh>();
    module.add<PipelineAsset, StockPipelineAsset, StockFeature>();
    module.add<Camera, Light, SceneEnvironment, ParticleSystem>();
    module.add<MeshFilter, Renderer, MeshRenderer, SkinnedRenderer, LineRenderer>();

    registerAssetFormat(".shader", readShader);
    registerAssetFormat(".compute", readComputeShader);
    registerAssetFormat(".material", readMaterial);
    registerAssetFormat(".mesh", readMesh);
    registerAssetFormat(".png", readImage);
}

}  // namespace host::gfx
