/*
 * Attaches discard and dissolve components to renderers with chosen shaders and keywords, and
 * checks which material slots they pick and what they write for each camera. The values pass
 * through MaterialPropertyBlockManager, whose run before a camera lets registered components fill
 * the blocks of their slots. Some tests call that run themselves, others render frames so that the
 * ray tests and fading take part as well. For occluders the result depends on the camera, so the
 * same renderer may be faded for one and whole for the next.
 */
#include "render/scene/model_discard.h"

#include "host/physics/collider.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/pipeline_fixture.h"
#include "render/pipeline/ray_test_discard_manager.h"
#include "render/scene/material_anims.h"
#include "render/scene/model_dissolve.h"

namespace ovix::render {
namespace {

using host::Ref;
using Manager = MaterialPropertyBlockManager;
using Renderers = std::vector<Ref<host::gfx::Renderer>>;

// Enabled on a slot's material, this keyword marks the slot for the discard components. The shader
// decides which of them takes it.
constexpr const char* discard = "OnCameraCloseRangeDiscard";

// Reads the manager's own record of the slot, whereas other checks read the renderer's block. The
// slot must already be known to the manager, because the result is dereferenced unchecked.
float value(const Ref<host::gfx::MeshRenderer>& renderer, int slot, const char* name) {
    return Manager::GetBlockData(renderer, slot)->m_pBlock.getFloat(name);
}

class Discard : public PipelineTest {
protected:
    /// A prop whose slots 0 and 2 take part.
    Ref<host::gfx::MeshRenderer> prop(const host::Vec3& position = {}) {
        // Slot 1 has the same shader as slot 0 but lacks the keyword, so it shows that the shader
        // alone is not enough.
        return rendererWith(
            {{"Korvane/SceneProps", discard}, {"Korvane/SceneProps", ""}, {"Korvane/ScenePropsEX", discard}}, position);
    }

    template <class Animation>
    Ref<Animation> animate(const Ref<host::gfx::MeshRenderer>& renderer,
                           const std::function<void(Animation&)>& set = {}) {
        // The caller's values are set before the renderer list is built, so whatever that writes
        // already uses them. Passing false leaves disabled renderers out.
        return renderer->sceneObject().template addComponent<Animation>([&](Animation& self) {
            if (set) set(self);
            self.UpateRendererInList(Renderers{renderer}, false);
        });
    }
};

TEST_F(Discard, SlotsAreChosenByShaderAndKeyword) {
    const auto renderer = prop();
    const auto hidden = prop();
    hidden->setEnabled(false);
    const auto actor = rendererWith({{"Korvane/SceneProps", discard},
                                     {"Korvane/CartoonActor", discard},
                                     {"Korvane/CartoonActorPupilEX", ""},
                                     {"Korvane/CartoonActorEX", discard}});
    // The null entry has to be skipped without a crash, both here and in the actor test below.
    const Renderers renderers{nullptr, renderer, hidden, actor};

    ModelDiscard& props = *host::SceneObject::create("props")->addComponent<ModelDiscard>();
    props.UpateRendererInList(renderers, false);
    // The prop and the actor count, the disabled prop does not. Of the actor's slots only 0 has a
    // scene shader together with the keyword.
    ASSERT_EQ(props.m_NeedDiscardModelList.size(), 2u);
    EXPECT_THAT(props.m_NeedDiscardModelList[0].m_MaterialList, testing::ElementsAre(0, 2));
    EXPECT_THAT(props.m_NeedDiscardModelList[1].m_MaterialList, testing::ElementsAre(0));
    props.UpateRendererInList(renderers, true);
    // With disabled renderers included there are three. That it is not five shows that a second
    // call replaces the list and does not add to it.
    EXPECT_EQ(props.m_NeedDiscardModelList.size(), 3u);

    ActorModelDiscard& actors = *host::SceneObject::create("actors")->addComponent<ActorModelDiscard>();
    actors.UpateRendererInList(renderers, true);
    ASSERT_EQ(actors.m_NeedDiscardModelList.size(), 1u);
    // Slot 2 has an actor shader but no keyword, and slot 0 has the keyword but a prop shader. The
    // two plain props have no matching slot and get no entry at all.
    EXPECT_THAT(actors.m_NeedDiscardModelList[0].m_MaterialList, testing::ElementsAre(1, 3));
}

TEST_F(Discard, DissolveIsClampedAndAMissingRendererIsReported) {
    const auto renderer = rendererWith({{"Korvane/SceneProps", "OnDissolve"}});
    const auto dissolve =
        animate<ModelDissolve>(renderer, [](ModelDissolve& self) { self.m_fDefaultDiscardValue = 0.4f; });
    EXPECT_FLOAT_EQ(value(renderer, 0, "m_fDissolvePrecent"), 0.4f);
    // The amount is held between 0 and 1: 1.5 becomes 1 and -1 becomes 0, while 0.25 passes
    // unchanged.
    for (const auto& [given, written] : {std::pair{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}}) {
        dissolve->DoDissolve(given);
        EXPECT_EQ(value(renderer, 0, "m_fDissolvePrecent"), written) << given;
    }
    // An entry without a renderer must be reported with the object's name and must not stop the
    // call.
    dissolve->m_NeedDissoleModelList.push_back({});
    dissolve->DoDissolve(1);
    EXPECT_THAT(errors(), testing::Contains(testing::HasSubstr("prop缺少溶解渲染器")));
}

TEST_F(Discard, EachCameraGetsTheDistanceToTheVisiblePartsOrNothing) {
    const auto renderer = prop({0, 0, 2});
    const auto model = animate<ModelDiscard>(renderer);
    const auto near = camera("near", {0, 0, -1});
    EXPECT_EQ(value(renderer, 0, "m_KVPPixelDiscard_fInputDepth"), 50);

    // An unseen prop keeps the default depth of 50, and the switch for unified discard is not
    // written at all.
    Manager::RunBeforeEveryCamera(*near);  // Nobody has seen it yet.
    EXPECT_EQ(value(renderer, 0, "m_KVPPixelDiscard_DataFromScript"), 1);
    EXPECT_EQ(value(renderer, 0, "m_KVPPixelDiscard_fInputDepth"), 50);
    EXPECT_FALSE(Manager::GetBlockData(renderer, 0)->m_pBlock.has("m_KVPPixelDiscard_bOnUnifiedDiscard"));

    renderer->markVisible();
    Manager::RunBeforeEveryCamera(*near);  // Still registered.
    // The prop is at z = 2 and the camera at z = -1, so the depth is 3. Reading slot 2 also shows
    // that the values go to more than the first slot.
    EXPECT_FLOAT_EQ(value(renderer, 2, "m_KVPPixelDiscard_fInputDepth"), 3);
    EXPECT_EQ(value(renderer, 2, "m_KVPPixelDiscard_fMinDistance"), 0.8f);
    EXPECT_EQ(value(renderer, 2, "m_KVPPixelDiscard_bOnUnifiedDiscard"), 1);

    model->m_bAlphaOnly = true;
    model->m_fInAlpha = 0.6f;
    Manager::RunBeforeEveryCamera(*near);
    // In this mode the distance no longer counts: the depth becomes 10000 in place of 3, and the
    // alpha comes from the component.
    EXPECT_EQ(value(renderer, 0, "m_KVPPixelDiscard_fInputDepth"), 10000);
    EXPECT_FLOAT_EQ(value(renderer, 0, "m_KVPPixelDiscard_fInAlpha"), 0.6f);
}

TEST_F(Discard, ADisabledDiscardResetsEverySlotBeforeItLeaves) {
    const auto renderer = prop();
    const auto model = animate<ModelDiscard>(renderer, [](ModelDiscard& self) {
        self.m_bAlphaOnly = true;
        self.m_fInAlpha = 0.2f;
    });
    const auto near = camera("near");
    Manager::RunBeforeEveryCamera(*near);
    EXPECT_FLOAT_EQ(renderer->block(2).getFloat("m_KVPPixelDiscard_fInAlpha"), 0.2f);

    model->setEnabled(false);
    // Disabling alone does not restore the block. The next camera run writes alpha 1 and switch 0
    // to both slots, and only then does the component leave the manager.
    Manager::RunBeforeEveryCamera(*near);
    for (const int slot : {0, 2}) {
        EXPECT_EQ(renderer->block(slot).getFloat("m_KVPPixelDiscard_fInAlpha"), 1) << slot;
        EXPECT_EQ(renderer->block(slot).getFloat("m_KVPPixelDiscard_bOnUnifiedDiscard"), 0) << slot;
    }
    // It has left: nothing writes 0.2 again until it is enabled.
    Manager::RunBeforeEveryCamera(*near);
    EXPECT_EQ(renderer->block(2).getFloat("m_KVPPixelDiscard_fInAlpha"), 1);
    model->setEnabled(true);
    Manager::RunBeforeEveryCamera(*near);
    EXPECT_FLOAT_EQ(renderer->block(2).getFloat("m_KVPPixelDiscard_fInAlpha"), 0.2f);
}

// The parameter tells whether the occluder is made before or after the first render, as both
// orders have to work.
class Occluder : public Discard, public testing::WithParamInterface<bool> {};

TEST_P(Occluder, FadesForTheCameraItHidesTheReferenceFromAndComesBack) {
    const bool occluderFirst = GetParam();
    Ref<host::gfx::MeshRenderer> renderer;
    Ref<ObjectsDiscard> occluder;
    const auto makeOccluder = [&] {
        renderer = prop();
        renderer->sceneObject().addComponent<host::physics::BoxCollider>();
        occluder = animate<ObjectsDiscard>(renderer, [](ObjectsDiscard& self) {
            self.m_bOnRayTest = true;
            self.m_fRayTestMinAlpha = 0.3f;
        });
    };
    if (occluderFirst) makeOccluder();
    const auto main = camera("Main Camera", {0, 0, -10});
    runFrames();  // The pipeline's update behaviour comes with the first render.
    if (!occluderFirst) makeOccluder();
    host::SceneObject::create("hero")->addComponent<RayTestDiscardRefObj>([](RayTestDiscardRefObj& self) {
        // The prop at the origin lies on the line from the camera at z = -10 to this reference at
        // z = 10, so the ray between them hits its collider. The mask of 1 is the bit of layer 0.
        self.transform().setPosition({0, 0, 10});
        self.m_nLayerMask = 1;
    });

    // The first test marks it; three updates at 60 frames a second then fade it by 10 a second.
    runFrames(3);
    // Slot 0 draws with its own material.
    const auto drawn = [&] {
        return draws().where([&](const auto& call) { return call.material == renderer->materials[0]; }).only();
    };
    recordFrame();
    // Three updates take off 3 * 10 / 60 = 0.5, which leaves 1 - 0.5 = 0.5. That is still above
    // the minimum of 0.3, so the limit plays no part yet.
    EXPECT_NEAR(drawn().getFloat("m_KVPPixelDiscard_fInAlpha"), 0.5f, 1e-4);
    EXPECT_EQ(drawn().getFloat("m_KVPPixelDiscard_bOnUnifiedDiscard"), 0);
    EXPECT_EQ(renderer->renderingLayers, 2u);

    // A camera from which it hides nothing sees it whole.
    const auto side = camera("side", {10, 0, 10});
    Manager::RunBeforeEveryCamera(*side);
    EXPECT_EQ(renderer->block(0).getFloat("m_KVPPixelDiscard_fInAlpha"), 1);
    EXPECT_EQ(renderer->renderingLayers, 1u);

    // Once the reference steps aside the shader sees the whole value at once, and the record goes when it is back at 1.
    host::SceneObject::find("hero")->transform().setPosition({5, 0, -10});
    recordFrame();
    EXPECT_EQ(drawn().getFloat("m_KVPPixelDiscard_fInAlpha"), 1);
    runFrames(10);
    EXPECT_TRUE(occluder->m_RayTestDataMap.empty());
}

INSTANTIATE_TEST_SUITE_P(WhicheverComesFirst, Occluder, testing::Bool());

TEST_F(Discard, OnlyMainAndReflectionCamerasRunTheRayTests) {
    const auto renderer = prop();
    renderer->sceneObject().addComponent<host::physics::BoxCollider>();
    const auto occluder = animate<ObjectsDiscard>(renderer, [](ObjectsDiscard& self) { self.m_bOnRayTest = true; });
    auto hero = host::SceneObject::create("hero")->addComponent<RayTestDiscardRefObj>([](RayTestDiscardRefObj& self) {
        self.transform().setPosition({0, 0, 10});
        self.m_nLayerMask = 1;
    });
    using Usage = KorvaneAdditionalCameraData::CameraUsageEnum;
    // A new camera is made for each usage, so a record in the map can only come from the run just
    // made for that camera.
    for (const auto& [usage, tested] : {std::pair{Usage::None, true},
                                        {Usage::Reflection, true},
                                        {Usage::MotionVector, false},
                                        {Usage::ReplacementShader, false}}) {
        const auto data = camera("camera", {0, 0, -10});
        data->setCameraUsage(usage);
        RayTestDiscardManager::Instance().Run(*data);
        EXPECT_EQ(occluder->m_RayTestDataMap.contains(data->GetBelongCamera()), tested) << static_cast<int>(usage);
    }
    // Without a reference there is nothing to test against, so even a camera of the default usage
    // leaves no record.
    host::destroyImmediately(&hero->sceneObject());
    const auto data = camera("after", {0, 0, -10});
    RayTestDiscardManager::Instance().Run(*data);
    EXPECT_FALSE(occluder->m_RayTestDataMap.contains(data->GetBelongCamera()));
}

}  // namespace
}  // namespace ovix::render
