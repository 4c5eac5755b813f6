/*
 * Checks how grass blades are scattered over a mesh and drawn as a single instanced call per
 * object. The fixture installs the render feature, its helpers build an object on a given or
 * generated mesh, and after a recorded frame the tests read the blade buffer back from the GPU.
 * Expected counts follow from 100 blades per unit of area, rounded up, and expected sizes from 80
 * bytes a blade. Frames must be recorded before the buffer is read back, because the helper finds
 * it through the recorded draw.
 */
#include "extras/grass/grass_render_feature.h"
#include "extras/grass/grass_terrian.h"
#include "extras/grass/ground_generator.h"
#include "host/gfx/camera.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "support/gfx_test.h"

namespace ovix::extras {
namespace {

using host::Vec3;
namespace gfx = host::gfx;

class Grass : public support::GfxTest {
protected:
    Grass() {
        auto pipeline = host::makeAsset<gfx::StockPipelineAsset>();
        pipeline->features.push_back(host::makeAsset<GrassRenderFeature>());
        gfx::setPipelineAsset(pipeline);
    }

    // A null mesh leaves the filter empty and adds a generator to supply the ground. The grass
    // goes on last, when the object already has its other components.
    host::Ref<GrassTerrian> ground(host::Ref<gfx::Mesh> mesh = nullptr) {
        const auto object = host::SceneObject::create("ground");
        object->addComponent<gfx::MeshFilter>([&](gfx::MeshFilter& filter) { filter.mesh = mesh; });
        if (!mesh) object->addComponent<GroundGenerator>();
        return object->addComponent<GrassTerrian>([this](GrassTerrian& grass) { grass._material = material; });
    }

    // The legs are 1 along z and 2 * area along x, so half their product is the area asked for. An
    // area of 0 puts the third corner on the first.
    static host::Ref<gfx::Mesh> triangle(float area) {
        gfx::MeshData data;
        data.positions = {{0, 0, 0}, {0, 0, 1}, {2 * area, 0, 0}};
        data.subMeshes = {{0, 1, 2}};
        return host::makeAsset<gfx::Mesh>(std::move(data));
    }

    // Needs exactly one draw in the last recorded frame. The bytes are copied out so that a test
    // can compare them with those of a later frame.
    base::Bytes blades(GrassTerrian& grass) const {
        const auto draw = draws().only();
        EXPECT_EQ(draw.mesh, GrassUtil::unitMesh());
        EXPECT_EQ(draw.instances, grass.grassCount());
        const auto buffer = draw.find("_GrassInfos").buffer;
        EXPECT_EQ(buffer, grass.grassBuffer().get());
        const auto bytes = gpu.contents(*buffer);
        return base::Bytes(bytes.begin(), bytes.end());
    }

    host::Ref<gfx::Camera> camera = support::makeCamera();
    host::Ref<gfx::Material> material = support::makeMaterial();
};

TEST(GroundGenerator, BuildsAGridOfTwoTrianglesACell) {
    const auto mesh = GroundGenerator::CreateMesh(10, 10);
    // 11 by 11 corners make 121 vertices, and 10 * 10 cells of two triangles make 600 indices.
    EXPECT_EQ(mesh->vertexCount(), 121);
    EXPECT_EQ(mesh->data().triangles().size(), 600u);
    EXPECT_EQ(mesh->data().positions[12], Vec3(1, 0, 1));  // (height + 1) i + j
    EXPECT_THAT(std::vector(mesh->data().subMeshes[0].begin(), mesh->data().subMeshes[0].begin() + 6),
                testing::ElementsAre(0, 1, 11, 11, 1, 12));
    EXPECT_TRUE(mesh->isReadable());
    // A negative size yields a mesh without vertices, not a null one.
    EXPECT_EQ(GroundGenerator::CreateMesh(-1, 10)->vertexCount(), 0);
    EXPECT_EQ(GroundGenerator::CreateMesh(3, -2)->vertexCount(), 0);
}

TEST_F(Grass, OneDrawOfEveryBladeThatComesBackTheSameAfterReEnabling) {
    const auto grass = ground();
    recordFrame();
    EXPECT_EQ(grass->grassCount(), 10'000);
    const base::Bytes first = blades(*grass);
    // 10,000 blades of 80 bytes each.
    EXPECT_EQ(first.size(), 800'000u);
    EXPECT_EQ(draws().only().pass, 0);

    grass->setEnabled(false);
    recordFrame();
    EXPECT_TRUE(draws().empty());
    grass->setEnabled(true);
    recordFrame();
    EXPECT_EQ(blades(*grass), first);

    // Another object draws a seed of its own.
    const auto other = ground();
    EXPECT_NE(other->seed(), grass->seed());
}

TEST_F(Grass, EveryTriangleGetsAtLeastOneBladeAndSmallAreasRoundUp) {
    // At 100 blades per unit of area, 0.004 gives 0.4 and rounds up to 1, 0.023 gives 2.3 and
    // rounds up to 3, and 0 is raised to the minimum of 1.
    for (const auto& [area, count] : {std::pair{0.004f, 1}, std::pair{0.023f, 3}, std::pair{0.0f, 1}}) {
        const auto grass = ground(triangle(area));
        grass->grassBuffer();
        EXPECT_EQ(grass->grassCount(), count) << area;
        // Grass left alive here would add draws to the frame recorded below, where a single one is
        // expected.
        host::destroyImmediately(&grass->sceneObject());
    }
    // A degenerate triangle still places finite blades, unturned.
    gfx::MeshData line;
    line.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    line.subMeshes = {{0, 1, 2}};
    const auto grass = ground(host::makeAsset<gfx::Mesh>(std::move(line)));
    recordFrame();
    const base::Bytes record = blades(*grass);
    // Twenty floats are the 80 bytes of the first blade.
    std::array<float, 20> values;
    std::memcpy(values.data(), record.data(), sizeof(values));
    for (const float value : values) EXPECT_TRUE(std::isfinite(value));
    EXPECT_FLOAT_EQ(values[5], 1);   // the up axis stays up
    EXPECT_FLOAT_EQ(values[16], 1);  // texture parameters (1, 1, 0, 0)
}

TEST_F(Grass, ForcedRescatterFollowsTheNewMeshWithTheOldSeed) {
    const auto grass = ground();
    recordFrame();
    const base::Bytes first = blades(*grass);
    grass->sceneObject().getComponent<gfx::MeshFilter>()->mesh = GroundGenerator::CreateMesh(2, 2);
    grass->ForceUpdateGrassBuffer();
    // The 2 by 2 grid has an area of 4, hence 400 blades, and the count is right before another
    // frame is recorded.
    EXPECT_EQ(grass->grassCount(), 400);
    recordFrame();
    const base::Bytes second = blades(*grass);
    ASSERT_EQ(second.size(), 400u * 80);
    // Each triangle of area 0.5 holds 50 blades, so four hold 200. The small grid's first column
    // has two cells, which are also the first two cells of the larger grid; after them the two
    // orders part.
    EXPECT_EQ(base::Bytes(second.begin(), second.begin() + 200 * 80),
              base::Bytes(first.begin(), first.begin() + 200 * 80))
        << "the same seed gives the same blades on the four triangles that both grids begin with";
}

TEST_F(Grass, OverlayCamerasAndObjectsWithoutAMaterialDrawNone) {
    const auto grass = ground();
    camera->isOverlay = true;
    recordFrame();
    EXPECT_TRUE(draws().where([](const auto& call) { return call.mesh == GrassUtil::unitMesh(); }).empty());
    // Restored so that the missing material alone accounts for the empty frame.
    camera->isOverlay = false;
    grass->_material = nullptr;
    recordFrame();
    EXPECT_TRUE(draws().empty());
    EXPECT_FALSE(GrassUtil::unitMesh()->isReadable());
}

TEST_F(Grass, AnObjectOnAnUnreadableMeshHasNoGrassSaysSoOnceAndTheOthersStillDraw) {
    const auto meadow = ground();
    const auto locked = GroundGenerator::CreateMesh(2, 2);
    locked->setName("Locked");
    locked->makeUnreadable();
    // Created between two good objects, to show that it stops neither of them.
    const auto bare = ground(locked);
    const auto field = ground();
    for (int frame = 0; frame < 3; ++frame) recordFrame();
    EXPECT_EQ(bare->grassCount(), 0);
    EXPECT_THAT(draws().each(&gfx::RecordedCall::instances), testing::ElementsAre(10'000, 10'000));
    ASSERT_EQ(warnings().size(), 1u) << "once, not every frame";
    EXPECT_THAT(warnings().front(), testing::HasSubstr("Locked"));
    EXPECT_THAT(errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ovix::extras
