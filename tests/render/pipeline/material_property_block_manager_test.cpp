/*
 * Checks the manager that keeps a property block for each renderer and material slot and copies it
 * to the renderer. Values arrive in two ways: DoSetDataToMesh applies the blocks once per game
 * time, and RunBeforeEveryCamera lets registered callbacks fill them for each camera. A callback's
 * answer decides whether its registration stays, and a callback needs an existing block to run on.
 */
#include "render/pipeline/material_property_block_manager.h"

#include "render/pipeline/korvane_additional_camera_data.h"
#include "support/host_test.h"

namespace ovix::render {
namespace {

using host::Ref;
using Manager = MaterialPropertyBlockManager;

template <class T>
Ref<T> make(std::string name) {
    return host::SceneObject::create(std::move(name))->addComponent<T>();
}

class PropertyBlocks : public support::HostTest {
protected:
    // Reads what has reached the renderer, not the manager's pending block; a value never applied
    // reads as 0.
    float applied(int slot) const { return renderer->block(slot).getFloat("_Value"); }

    /// Notes "tag slot" at each call.
    void listen(const std::string& tag, const Ref<host::Component>& owner, bool stays) {
        // The tag and owner are captured by copy because the callback runs long after listen() has
        // returned; calls is reached through the fixture.
        Manager::SetBeforeEveryCameraData(owner, renderer, [=, this](auto&, Manager::BlockData& block, auto&) {
            calls.push_back(tag + std::to_string(block.m_nMaterialIndex));
            return stays ? owner : nullptr;
        });
    }

    Ref<host::gfx::Renderer> renderer = make<host::gfx::MeshRenderer>("prop");
    Ref<KorvaneAdditionalCameraData> camera = make<KorvaneAdditionalCameraData>("near");
    std::vector<std::string> calls;
};

TEST_F(PropertyBlocks, ReachTheirSlotOncePerGameTimeAndDieWithTheRenderersActivity) {
    const auto block = Manager::GetBlockData(renderer, 2);
    EXPECT_EQ(Manager::GetBlockData(renderer, 2), block);
    EXPECT_THROW(Manager::GetBlockData(renderer, -1), base::OutOfRangeError);
    // Both rounds pass the same game time, so the second is skipped and the renderer keeps 5, not
    // 6.
    for (const float value : {5.0f, 6.0f}) {
        block->m_pBlock.setFloat("_Value", value);
        Manager::DoSetDataToMesh(1);
    }
    EXPECT_EQ(applied(2), 5);
    EXPECT_EQ(applied(0), 0);

    renderer->setEnabled(false);
    EXPECT_EQ(Manager::GetBlockData(renderer, 2), nullptr);
    // The pass at a new time, run while the renderer is disabled, is part of the case: after
    // enabling it again, a fresh empty block is expected instead of the old value.
    Manager::DoSetDataToMesh(2);
    renderer->setEnabled(true);
    EXPECT_TRUE(Manager::GetBlockData(renderer, 2)->m_pBlock.empty());
}

TEST_F(PropertyBlocks, EachCameraSeesItsOwnValuesAlsoAfterACallbackThrew) {
    Manager::GetBlockData(renderer, 0);
    Manager::SetBeforeEveryCameraData(renderer, renderer, [](auto& data, Manager::BlockData& block, auto& self) {
        if (data.CameraName() == "broken") throw base::Error("broken");
        block.m_pBlock.setFloat("_Value", data.CameraName() == "near" ? 1 : 2);
        // Answering itself keeps the callback registered for the next camera.
        return &self;
    });
    Manager::RunBeforeEveryCamera(*camera);
    EXPECT_EQ(applied(0), 1);
    EXPECT_THROW(Manager::RunBeforeEveryCamera(*make<KorvaneAdditionalCameraData>("broken")), base::Error);
    // The registration has to survive the exception, or the value would still be 1 from the first
    // camera.
    Manager::RunBeforeEveryCamera(*make<KorvaneAdditionalCameraData>("far"));
    EXPECT_EQ(applied(0), 2);
}

TEST_F(PropertyBlocks, ACallbackRunsForEachBlockUntilItAnswersNull) {
    listen("without a block", camera, true);
    // No block exists yet, so this run calls nothing and drops the registration. That frees the
    // camera component to register "kept" below.
    Manager::RunBeforeEveryCamera(*camera);

    for (const int slot : {0, 2}) Manager::GetBlockData(renderer, slot);
    listen("once", renderer, false);
    listen("kept", camera, true);
    // Ignored, because the same component already holds the "kept" registration.
    listen("second of its component", camera, true);
    for (int i = 0; i < 2; ++i) Manager::RunBeforeEveryCamera(*camera);
    Manager::RemoveBlockDataByRenderer(renderer);
    Manager::RunBeforeEveryCamera(*camera);
    // In the first run "once" answers null at slot 0 and never sees slot 2, while "kept" sees both
    // slots in both runs. The third run adds nothing since the blocks were removed.
    EXPECT_THAT(calls, testing::ElementsAre("once0", "kept0", "kept2", "kept0", "kept2"));
}

TEST_F(PropertyBlocks, ARegistrationLeavesWithItsDestroyedComponentAfterItsBlock) {
    for (const int slot : {0, 1}) Manager::GetBlockData(renderer, slot);
    const Ref<host::Component> gone = make<KorvaneAdditionalCameraData>("gone");
    Manager::SetBeforeEveryCameraData(gone, renderer, [this](auto&, Manager::BlockData& block, auto&) {
        calls.push_back("gone" + std::to_string(block.m_nMaterialIndex));
        return Ref<host::Component>(camera);
    });
    // The owner dies before the first run. The callback still gets block 0, then the registration
    // goes, so block 1 and the second run see nothing.
    host::destroyImmediately(&gone->sceneObject());
    for (int i = 0; i < 2; ++i) Manager::RunBeforeEveryCamera(*camera);
    EXPECT_THAT(calls, testing::ElementsAre("gone0")) << "though its callback answered a live component";
}

}  // namespace
}  // namespace ovix::render
