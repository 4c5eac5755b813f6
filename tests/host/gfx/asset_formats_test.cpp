/*
 * Loads shaders, materials, meshes and scenes from text files and checks the objects or the
 * recorded draw call they lead to. Files go into the built-in folder or a bundle and are asked for
 * by name. One load can pull in others, from scene to mesh and material, then to shader, texture
 * and included code. A mesh that fails to load comes back null with a logged error, while
 * loadScene and parseShader throw a FormatError.
 */
#include "host/assets/asset_folder.h"
#include "host/assets/bundle.h"
#include "host/gfx/renderer.h"
#include "host/gfx/shader_file.h"
#include "host/scene/scene.h"
#include "support/gfx_test.h"
#include "support/tiny_png.h"

namespace host::gfx {
namespace {

using namespace support;
using namespace testing;

using GfxAssets = GfxTest;

TEST_F(GfxAssets, AMaterialFileFindsItsShaderAndDrivesItsState) {
    base::writeFile(builtinFolder() / "shaders/common.glsl", "float shared;");
    // The bracketed blend factor is not fixed by the shader but read from the material's value of
    // that name; the 10 set below comes out as InverseSourceAlpha.
    base::writeFile(builtinFolder() / "shaders/Game/Glass.shader", R"(@shader Game/Glass
        @queue 3000
        @property _Gloss 0.5
        @property _Tint 1 1 1 1
        @include shaders/common.glsl
        @pass Forward
        @blend sourceAlpha [_Target]
        @colorMask rgb
        @vertex
        @fragment)");
    // Sets _Tint but not _Gloss, so the draw call shows both sources: red from the material and
    // 0.5 from the shader's default.
    base::writeFile(
        builtinFolder() / "pane.material",
        R"({"shader": "Game/Glass", "keywords": ["WET"], "values": {"_Target": 10, "_Tint": [1, 0, 0, 1]}})");
    const auto material = builtinResources().load<Material>("pane");
    immediate::drawQuad(material, 0, 0);

    const RecordedCall call = calls().only();
    EXPECT_EQ(material->queue(), 3000);
    EXPECT_THAT(material->shader()->pass(0)->fragmentCode, HasSubstr("float shared;"));
    EXPECT_EQ(call.tag, "Forward");
    EXPECT_EQ(call.getFloat("_Gloss"), 0.5f);
    EXPECT_EQ(call.getColor("_Tint"), colors::red);
    EXPECT_TRUE(call.hasKeyword("WET"));
    EXPECT_EQ(call.state.sourceBlend, BlendFactor::SourceAlpha);
    EXPECT_EQ(call.state.targetBlend, BlendFactor::InverseSourceAlpha);
    EXPECT_EQ(call.state.colorMask, 7);
}

TEST_F(GfxAssets, EveryKindOfAssetFindsANameBesideItsFileInItsOwnBundle) {
    // The built-in resources have a cube too, and the bundle of the scene comes first.
    base::writeFile(builtinFolder() / "cube.mesh", R"({"primitive": "Quad"})");
    // References are resolved from the folder of the file that holds them. The material in Scenes
    // reaches its shader through ../Shaders, and the shader's include is found beside the shader,
    // not beside the scene.
    const auto bundle =
        Bundle::open(BundleWriter()
                         .add("Assets/MyGame/Scenes/level.scene", R"({"objects": [{"name": "box", "components": [
                {"$type": "host.gfx.MeshFilter", "mesh": {"$asset": "cube.mesh"}},
                {"$type": "host.gfx.MeshRenderer", "materials": [{"$asset": "teal.material"}]}]}]})")
                         .add("Assets/MyGame/Scenes/cube.mesh",
                              R"({"positions": [[0,0,0], [0,0,1], [1,0,0]], "subMeshes": [[0,1,2]]})")
                         .add("Assets/MyGame/Scenes/teal.material", R"({"shader": {"$asset": "../Shaders/Teal.shader"},
                "values": {"_Tint": [0, 0.5, 0.5, 1], "_MainTex": {"$asset": "stone.png"}}})")
                         .add("Assets/MyGame/Scenes/stone.png", redPng(2))
                         .add("Assets/MyGame/Shaders/Teal.shader",
                              "@shader Game/Teal\n@include teal.glsl\n@pass Forward\n@vertex\n@fragment")
                         .add("Assets/MyGame/Shaders/teal.glsl", "float teal;")
                         .finish(),
                     "level");
    loadScene("Assets/MyGame/Scenes/level.scene");
    EXPECT_THAT(errors(), IsEmpty());
    const auto box = SceneObject::find("box");
    ASSERT_TRUE(box);
    // Three vertices identify the bundle's triangle; the built-in file of the same name is a quad.
    EXPECT_EQ(box->getComponent<MeshFilter>()->mesh->vertexCount(), 3);
    const Ref<Material> teal = box->getComponent<MeshRenderer>()->material();
    ASSERT_TRUE(teal);
    EXPECT_EQ(teal->getColor("_Tint"), Color(0, 0.5f, 0.5f, 1));
    EXPECT_TRUE(teal->getTexture("_MainTex"));
    EXPECT_THAT(teal->shader()->pass(0)->fragmentCode, HasSubstr("float teal;"));
}

TEST_F(GfxAssets, RenderersOfTheOlderFormKeepWhetherTheyCastShadowsAndAModeBeyondTheFourIsRefused) {
    // The older castsShadows maps to Off or On, and leaving out both members gives On. A number
    // picks a mode by its place in Off, On, TwoSided, ShadowsOnly, counted from 0, so 3 is the
    // last.
    base::writeFile(builtinFolder() / "old.scene", R"({"objects": [
        {"name": "flat", "components": [{"$type": "host.gfx.MeshRenderer", "castsShadows": false}]},
        {"name": "solid", "components": [{"$type": "host.gfx.MeshRenderer", "castsShadows": true}]},
        {"name": "plain", "components": [{"$type": "host.gfx.MeshRenderer"}]},
        {"name": "both", "components": [
            {"$type": "host.gfx.MeshRenderer", "castsShadows": false, "shadowCastingMode": "TwoSided"}]},
        {"name": "numbered", "components": [{"$type": "host.gfx.MeshRenderer", "shadowCastingMode": 3}]}]})");
    loadScene("old.scene");
    const auto mode = [](std::string_view name) {
        return SceneObject::find(name)->getComponent<Renderer>()->shadowCastingMode;
    };
    EXPECT_EQ(mode("flat"), ShadowCastingMode::Off);
    EXPECT_EQ(mode("solid"), ShadowCastingMode::On);
    EXPECT_EQ(mode("plain"), ShadowCastingMode::On);
    EXPECT_EQ(mode("both"), ShadowCastingMode::TwoSided) << "the newer member wins";
    EXPECT_EQ(mode("numbered"), ShadowCastingMode::ShadowsOnly);

    // Writes the file at once but leaves the load to the returned function, because ThrowsMessage
    // has to make the call itself. All callers share bad.scene, so the function must run before
    // the next file is written.
    const auto loading = [this](std::string_view member) {
        base::writeFile(
            builtinFolder() / "bad.scene",
            R"({"objects": [{"components": [{"$type": "host.gfx.MeshRenderer", )" + std::string(member) + "}]}]}");
        return [] { loadScene("bad.scene"); };
    };
    // The string "7" is refused along with the number: text is taken as a mode's name, never as
    // digits to convert.
    for (const char* member : {R"("shadowCastingMode": 7)", R"("shadowCastingMode": -1)", R"("shadowCastingMode": "7")",
                               R"("shadowCastingMode": "Seven")"})
        EXPECT_THAT(loading(member),
                    ThrowsMessage<base::FormatError>(AllOf(
                        HasSubstr("shadowCastingMode: "), HasSubstr("whose names are Off, On, TwoSided, ShadowsOnly"))))
            << member;
    // Zero does not stand in for false here.
    EXPECT_THAT(loading(R"("castsShadows": 0)"),
                ThrowsMessage<base::FormatError>(HasSubstr("castsShadows: expected true or false")));
}

TEST_F(GfxAssets, MalformedShadersAreRefusedWithTheirLine) {
    // Each text has its fault on the second line. The last one begins with an empty line, which
    // shows that blank lines are counted.
    for (const char* text : {"@shader A\n@cull off", "@pass\n@cull sideways", "@pass\n@blend one", "\n@what"})
        EXPECT_THAT([&] { parseShader(text); }, ThrowsMessage<base::FormatError>(StartsWith("line 2"))) << text;
    // The include returns the same include again, so it has to end in an error rather than recurse
    // without end.
    EXPECT_THROW(parseShader("@include self", [](auto) { return "@include self"; }), base::FormatError);
}

TEST_F(GfxAssets, MeshFilesGetNormalsAndAreChecked) {
    // The file gives no normals, so they come from the corner order: the edges (0, 0, 2) and (2,
    // 0, 0) have a cross product pointing up. The corners span 0 to 2 in X and Z, hence the centre
    // (1, 0, 1).
    base::writeFile(builtinFolder() / "good.mesh",
                    R"({"positions": [[0,0,0], [0,0,2], [2,0,0]], "subMeshes": [[0,1,2]]})");
    // The triangle uses corners 1 and 2, but there is only one position.
    base::writeFile(builtinFolder() / "bad.mesh", R"({"positions": [[0,0,0]], "subMeshes": [[0,1,2]]})");
    const auto mesh = builtinResources().load<Mesh>("good");
    EXPECT_THAT(mesh->data().normals, Each(axis::up));
    EXPECT_EQ(mesh->bounds().center, Vec3(1, 0, 1));
    EXPECT_FALSE(builtinResources().load<Mesh>("bad"));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("bad.mesh")));
}

TEST_F(GfxAssets, PrimitivesAreWoundTowardsTheirNormals) {
    for (const Primitive shape : {Primitive::Quad, Primitive::Plane, Primitive::Cube, Primitive::Sphere}) {
        const MeshData& authored = Mesh::primitive(shape)->data();
        MeshData wound = authored;
        // Replaces the copy's normals with ones derived from the triangles' winding, so a shape
        // wound the wrong way would give normals opposite to the authored ones.
        wound.computeNormals();
        const std::size_t middle = wound.normals.size() / 2;
        // Only the vertex in the middle of the list is compared. The leeway of 0.05 is for round
        // shapes, where normals computed from flat triangles merely approximate the surface.
        EXPECT_THAT(wound.normals[middle], IsNear(authored.normals[middle], 0.05f));
    }
}

}  // namespace
}  // namespace host::gfx
