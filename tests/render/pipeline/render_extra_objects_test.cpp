#include "render/pipeline/extend_depth_and_normal_obj.h"
#include "render/pipeline/face_rembrandt_extra_shadow_obj.h"
#include "render/pipeline/motion_vector_object.h"
#include "render/types.h"
#include "support/gfx_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::Renderer;
using namespace support;
using namespace testing;

constexpr std::uint32_t passLayers = RenderExtraObjects::extraPassLayers;

class ExtraPassObjects : public GfxTest {
protected:
    ExtraPassObjects() { registerTypes(); }

    Ref<host::gfx::MeshRenderer> makeFace(const std::string& name = "face") {
        const auto renderer =
            makeObject(name, host::makeAsset<host::gfx::Material>(makeShader("Korvane/CartoonActor")));
        renderer->renderingLayers = 5;
        return renderer;
    }

    /// The children of the renderer's object with that name.
    static std::vector<Ref<host::Transform>> childrenNamed(const Renderer& renderer, std::string_view name) {
        std::vector<Ref<host::Transform>> found;
        for (const auto& child : renderer.transform().children())
            if (child->sceneObject().name() == name) found.push_back(child);
        return found;
    }

    template <class Component>
    Ref<Component> addTo(const Ref<host::gfx::MeshRenderer>& renderer) {
        const auto component = renderer->sceneObject().addComponent<Component>();
        const Ref<Renderer> renderers[] = {renderer};
        component->AddDataToList(renderers);
        return component;
    }
};

TEST_F(ExtraPassObjects, OnlyCharacterAndPropShadersTakePart) {
    const std::pair<const char*, bool> shaders[] = {
        {"Korvane/CartoonActorEX", true},    {"Korvane/SceneProps", true},      {"Korvane/ScenePropsEX", true},
        {"Korvane/CartoonActorPupil", true}, {"korvane/cartoonactorex", false}, {"Korvane/Water", false}};
    FaceRembrandtExtraShadowObj& judge = *addNode("judge")->sceneObject().addComponent<FaceRembrandtExtraShadowObj>();
    for (const auto& [shader, accepted] : shaders) {
        const auto renderer = makeObject(shader, nullptr);
        renderer->materials = {nullptr, host::makeAsset<host::gfx::Material>(),
                               host::makeAsset<host::gfx::Material>(makeShader(shader))};
        EXPECT_EQ(judge.CheckRender(renderer), accepted) << shader;
    }
    const auto bare = makeObject("bare", nullptr);
    bare->materials.clear();
    EXPECT_FALSE(judge.CheckRender(bare));
    EXPECT_FALSE(judge.CheckRender(nullptr));

    const Ref<Renderer> handed[] = {makeObject("plain", makeMaterial()), nullptr, makeFace()};
    judge.AddDataToList(handed);
    ASSERT_EQ(judge.m_FaceRembrandtExtraDataList.size(), 1u);
    EXPECT_EQ(judge.m_FaceRembrandtExtraDataList[0].m_nRenderingLayerMask, 5u);
}

TEST_F(ExtraPassObjects, AFaceCopyIsMadeOnceReplacesAStaleOneAndShowsOnlyDuringThePass) {
    const auto face = makeFace();
    addNode("KVP_FaceRembrandtExtraData_face", &face->transform());
    addNode("eyebrow", &face->transform());
    const auto component = addTo<FaceRembrandtExtraShadowObj>(face);
    component->m_fOffsetRange = 0.05f;
    component->m_pRefDir = addNode("head");
    component->m_pRefDir->setEulerAngles({0, 90, 0});

    FaceRembrandtExtraShadowManager::BeginRender();
    const Ref<Renderer> copy = component->m_FaceRembrandtExtraDataList[0].CopyObj();
    ASSERT_TRUE(copy);
    EXPECT_THAT(childrenNamed(*face, "KVP_FaceRembrandtExtraData_face"), ElementsAre(&copy->transform()));
    EXPECT_EQ(copy->transform().childCount(), 0) << "the eyebrow was copied along and must go";
    EXPECT_EQ(copy->renderingLayers, passLayers);
    EXPECT_EQ(face->renderingLayers, 5u);
    EXPECT_TRUE(copy->sceneObject().isHidden());
    EXPECT_TRUE(copy->sceneObject().activeSelf());
    EXPECT_FALSE(copy->sceneObject().getComponent<RenderExtraObjects>());
    EXPECT_THAT(copy->transform().localPosition(), IsNear(host::Vec3()));
    const host::gfx::Material& material = *copy->material();
    EXPECT_EQ(material.shader()->name(), "Hidden/KVP/FaceRembrandtExtraShadow");
    EXPECT_EQ(material.getFloat("m_fOffsetRange"), 0.05f);
    EXPECT_THAT(material.getVector("m_RefDir_Right"), IsNear(host::Vec4(0, 0, 1, 0)));
    EXPECT_THAT(material.getVector("m_RefDir_Up"), IsNear(host::Vec4(0, 1, 0, 0)));

    FaceRembrandtExtraShadowManager::EndRender();
    EXPECT_FALSE(copy->sceneObject().activeSelf());

    // Without its head the component keeps the directions that it last wrote.
    host::destroyImmediately(&component->m_pRefDir->sceneObject());
    component->m_fOffsetRange = 0.02f;
    FaceRembrandtExtraShadowManager::BeginRender();
    EXPECT_EQ(component->m_FaceRembrandtExtraDataList[0].CopyObj(), copy);
    EXPECT_TRUE(copy->sceneObject().activeSelf());
    EXPECT_EQ(material.getFloat("m_fOffsetRange"), 0.02f);
    EXPECT_THAT(material.getVector("m_RefDir_Right"), IsNear(host::Vec4(0, 0, 1, 0)));
    FaceRembrandtExtraShadowManager::EndRender();
    EXPECT_EQ(face->transform().childCount(), 2);
}

TEST_F(ExtraPassObjects, CopiesCarryNoRegisteringComponentsSoNoneCopiesACopy) {
    const auto actor = makeFace("actor");
    const auto face = addTo<FaceRembrandtExtraShadowObj>(actor);
    const auto depth = addTo<ExtendDepthAndNormalObj>(actor);
    actor->sceneObject().addComponent<MotionVectorObject>();
    for (int pass = 0; pass < 3; ++pass) {
        FaceRembrandtExtraShadowManager::BeginRender();
        ExtendDepthAndNormalsManager::BeginRender();
        FaceRembrandtExtraShadowManager::EndRender();
        ExtendDepthAndNormalsManager::EndRender();
    }
    EXPECT_EQ(actor->transform().childCount(), 2);
    EXPECT_EQ(childrenNamed(*actor, "KVP_FaceRembrandtExtraData_actor").size(), 1u);
    EXPECT_EQ(childrenNamed(*actor, "KVP_ExtendDepthAndNormalObj_actor").size(), 1u);
    EXPECT_EQ(FaceRembrandtExtraShadowManager::m_ExtraObjectsMap().size(), 1u);
    EXPECT_EQ(ExtendDepthAndNormalsManager::m_ExtraObjectsMap().size(), 1u);
    EXPECT_EQ(MotionVectorObjsManager::m_NewAddObjectsMap().size(), 1u);

    FaceRembrandtExtraShadowManager::AddObj(*face);
    EXPECT_EQ(FaceRembrandtExtraShadowManager::m_ExtraObjectsMap().size(), 1u);
    face->setEnabled(false);
    depth->setEnabled(false);
    EXPECT_FALSE(FaceRembrandtExtraShadowManager::HasExtraObjects());
    EXPECT_FALSE(ExtendDepthAndNormalsManager::HasExtraObjects());
}

TEST_F(ExtraPassObjects, TheDepthCopyTakesItsNormalLengthFromTheSourceMaterial) {
    const auto plain = makeFace("plain");
    const auto authored = makeFace("authored");
    authored->material()->setFloat("m_fSSAOSize", 0.3f);
    const auto component = plain->sceneObject().addComponent<ExtendDepthAndNormalObj>();
    component->m_fOnlyEffectBoundary = 0.7f;
    const Ref<Renderer> renderers[] = {plain, authored};
    component->AddDataToList(renderers);

    ExtendDepthAndNormalsManager::BeginRender();
    const auto& records = component->m_DepthAndNormalDataList;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_THAT((std::vector{records[0].SSAOValue(), records[1].SSAOValue()}), ElementsAre(0.01f, 0.3f));
    const host::gfx::Material& material = *records[1].CopyObj()->material();
    EXPECT_EQ(material.shader()->name(), "Hidden/KVP/ExtendDepthAndNormals");
    EXPECT_EQ(material.getFloat("m_fNormalLength"), 0.3f);
    EXPECT_EQ(material.getFloat("m_fOnlyEffectBoundary"), 0.7f);
    EXPECT_EQ(records[1].CopyObj()->sceneObject().name(), "KVP_ExtendDepthAndNormalObj_authored");
    EXPECT_FALSE(records[1].CopyObj()->sceneObject().isHidden());

    // A record whose renderer is gone is skipped whole.
    host::destroyImmediately(&authored->sceneObject());
    ExtendDepthAndNormalsManager::EndRender();
    ExtendDepthAndNormalsManager::BeginRender();
    EXPECT_TRUE(records[0].CopyObj()->sceneObject().activeSelf());
}

TEST_F(ExtraPassObjects, OnlyLiveRenderersThatMovedAreFlaggedAndGetTheirMaskBack) {
    const auto still = makeFace("still");
    const auto moving = makeFace("moving");
    const auto off = makeFace("off");
    const auto skinned = host::SceneObject::create("skinned")->addComponent<host::gfx::SkinnedRenderer>();
    skinned->materials = {still->material()};
    const auto component = still->sceneObject().addComponent<MotionVectorObject>();
    const Ref<Renderer> renderers[] = {still, moving, off, skinned};
    component->AddDataToList(renderers);

    moving->transform().setPosition({0, 1, 0});
    off->transform().setPosition({0, 1, 0});
    off->setEnabled(false);
    moving->renderingLayers = 9;  // Changed after recording; the recorded mask comes back.
    component->UpdateData();
    const auto moved = [&] {
        std::vector<bool> flags;
        for (const auto& record : component->m_RendererMotionList) flags.push_back(record.IsMoved());
        return flags;
    };
    EXPECT_THAT(moved(), ElementsAre(false, true, false, true));

    component->BeginRender();
    EXPECT_THAT((std::vector{still->renderingLayers, moving->renderingLayers, skinned->renderingLayers}),
                ElementsAre(5u, passLayers, passLayers));
    component->EndRender();
    EXPECT_EQ(moving->renderingLayers, 5u);

    component->UpdateData();
    EXPECT_THAT(moved(), ElementsAre(false, false, false, true)) << "it stood still since";
}

TEST_F(ExtraPassObjects, AMotionObjectIsNewForTwoUpdatesUnlessItClips) {
    const auto clipping = makeFace("clipping")->sceneObject().addComponent<MotionVectorObject>();
    clipping->m_bClip = true;
    const auto object = makeFace("object")->sceneObject().addComponent<MotionVectorObject>();
    MotionVectorObjsManager::AddObj(*object);
    const auto isNew = [](const Ref<MotionVectorObject>& each) {
        return MotionVectorObjsManager::m_NewAddObjectsMap().contains(each);
    };
    EXPECT_EQ(object->EnableFrameCount(), 2);
    MotionVectorObjsManager::DoUpdate();
    EXPECT_TRUE(isNew(object));
    MotionVectorObjsManager::DoUpdate();
    EXPECT_FALSE(isNew(object));
    EXPECT_TRUE(MotionVectorObjsManager::m_ExtraObjectsMap().contains(object));

    object->setEnabled(false);
    object->setEnabled(true);
    MotionVectorObjsManager::DoUpdate();
    EXPECT_TRUE(isNew(object)) << "enabled again, it counts two updates anew";
    object->setEnabled(false);
    EXPECT_FALSE(MotionVectorObjsManager::m_ExtraObjectsMap().contains(object) || isNew(object));

    for (int update = 0; update < 5; ++update) MotionVectorObjsManager::DoUpdate();
    EXPECT_TRUE(isNew(clipping));
    EXPECT_TRUE(MotionVectorObjsManager::HasMotionVectorObj());
    clipping->setEnabled(false);
    EXPECT_FALSE(MotionVectorObjsManager::HasMotionVectorObj());
}

}  // namespace
}  // namespace ovix::render
