/*
 * Checks how a tool on a parent node hands its shadow settings to the renderers below it, first by
 * reading the renderers' flags and then by counting the draws that result. Settings reach the
 * renderers through ChangeShadowState, so a change of mode or exception list is followed by that
 * call.
 */
#include "render/scene/tool_for_baked_obj.h"

#include "host/gfx/renderer.h"
#include "support/gfx_test.h"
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
    // An exception matches anywhere in a name, so Glass spares big_Glass_01; the entry that
    // matches no child has no effect.
    tool->m_ExceptList = {"Glass", "nothing"};
    tool->ChangeShadowState();
    EXPECT_FALSE(wall->castsShadows());
    EXPECT_FALSE(wall->receivesShadows);
    EXPECT_TRUE(glass->castsShadows() && glass->receivesShadows) << "the name holds an exception";
    EXPECT_TRUE(hidden->castsShadows() && hidden->receivesShadows) << "inactive";

    // In lower case the entry no longer matches big_Glass_01, so that cube now takes the settings,
    // with m_bReceiveShadows still false from before.
    tool->m_ExceptList = {"glass"};
    tool->m_nShadowCastingMode = ToolForBakedObj::ShadowCastingMode::TwoSided;
    tool->ChangeShadowState();
    EXPECT_TRUE(wall->castsShadows());
    EXPECT_FALSE(glass->receivesShadows) << "the match is case-sensitive";
}

class BakedObjectShadowDraws : public support::GfxTest {
protected:
    BakedObjectShadowDraws() {
        support::makeLight(gfx::LightType::Directional)->castsShadows = true;
        tool = support::addNode("baked")->sceneObject().addComponent<ToolForBakedObj>();
        // Two passes, one untagged for colour and one for shadows, let the draws of each kind be
        // counted apart.
        const auto renderer = support::makeObject("prop", support::makeMaterial({"", gfx::shadowPassTag}));
        renderer->transform().setParent(&tool->transform());
    }

    /// With the tool's mode: how many colour draws the prop gets, and the culling of each of its shadow draws.
    std::pair<std::size_t, std::vector<gfx::CullFace>> drawsWith(ToolForBakedObj::ShadowCastingMode mode) {
        tool->m_nShadowCastingMode = mode;
        tool->ChangeShadowState();
        // Only calls from here on count, so a second use in the same test is not mixed with the
        // first.
        gpu.calls.clear();
        gfx::CullingParameters parameters = *gfx::CullingParameters::of(*camera);
        parameters.shadowDistance = 30;
        const gfx::CullingResults visible = context.cull(parameters);
        context.drawRenderers(visible, {.tags = {gfx::defaultPassTag}});
        // Without a shadow caster there are no bounds and no shadow pass is drawn, which is how
        // Off yields an empty list.
        if (visible.shadowCasterBounds(0))
            context.drawShadows(visible, 0, visible.directionalShadowView(0, 0, 1, {}, 256, 0.2f));
        std::vector<gfx::CullFace> culling;
        for (const gfx::RecordedCall& call : shadowDraws()) culling.push_back(call.state.cull);
        return {draws().ofObject("prop").size(), culling};
    }

    host::Ref<ToolForBakedObj> tool;
    host::Ref<gfx::Camera> camera = support::makeCamera();
};

TEST_F(BakedObjectShadowDraws, EachModeDecidesTheColourAndShadowDrawsAndTwoSidedCastsWithCullingOff) {
    using Mode = ToolForBakedObj::ShadowCastingMode;
    using testing::ElementsAre;
    using testing::IsEmpty;
    using testing::Pair;
    EXPECT_THAT(drawsWith(Mode::Off), Pair(1u, IsEmpty()));
    EXPECT_THAT(drawsWith(Mode::On), Pair(1u, ElementsAre(gfx::CullFace::Back)));
    EXPECT_THAT(drawsWith(Mode::TwoSided), Pair(1u, ElementsAre(gfx::CullFace::Off)));
    // The prop leaves the colour pass but still casts, so the counts are the reverse of Off.
    EXPECT_THAT(drawsWith(Mode::ShadowsOnly), Pair(0u, ElementsAre(gfx::CullFace::Back)))
        << "into the shadow atlas only";
}

}  // namespace
}  // namespace ovix::render
