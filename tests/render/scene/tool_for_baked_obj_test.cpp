#include "render/scene/tool_for_baked_obj.h"

#include "host/gfx/renderer.h"
#include "support/host_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

class BakedObjectShadows : public support::HostTest {};

TEST_F(BakedObjectShadows, AllButExceptedNamesAndInactiveChildrenTakeTheSettings) {
    const auto root = support::addNode("baked");
    const auto tool = root->sceneObject().addComponent<ToolForBakedObj>();
    auto child = [&](const char* name) {
        const auto renderer = gfx::createPrimitive(gfx::Primitive::Cube);
        renderer->sceneObject().setName(name);
        renderer->transform().setParent(root);
        return renderer;
    };
    const auto wall = child("wall");
    const auto glass = child("big_Glass_01");
    const auto hidden = child("hidden");
    hidden->sceneObject().setActive(false);
    tool->m_nShadowCastingMode = ToolForBakedObj::ShadowCastingMode::Off;
    tool->m_bReceiveShadows = false;
    tool->m_ExceptList = {"Glass", "nothing"};
    tool->ChangeShadowState();
    EXPECT_FALSE(wall->castsShadows);
    EXPECT_FALSE(wall->receivesShadows);
    EXPECT_TRUE(glass->castsShadows && glass->receivesShadows) << "the name holds an exception";
    EXPECT_TRUE(hidden->castsShadows && hidden->receivesShadows) << "inactive";

    tool->m_ExceptList = {"glass"};
    tool->m_nShadowCastingMode = ToolForBakedObj::ShadowCastingMode::TwoSided;
    tool->ChangeShadowState();
    EXPECT_TRUE(wall->castsShadows);
    EXPECT_FALSE(glass->receivesShadows) << "the match is case-sensitive";
}

}  // namespace
}  // namespace ovix::render
