/*
 * Times a frame of a crowd whose actors move chest, eyelids, pupils and head, and whose faces take
 * light data. Each actor is a small rig of nodes built by helpers, all under one crowd node that
 * bobs to keep the motion going. After each device frame the benchmark itself calls the static
 * lighting and property-block steps, whose state is shared by all actors and cleared at the end.
 */
#include "host/app/clock.h"
#include "render/character/actor_chest_behavior.h"
#include "render/character/actor_eyelid_behaviors.h"
#include "render/character/actor_head_behaviors.h"
#include "render/character/actor_pupil_behaviors.h"
#include "render/character/face_rembrandt_ref_dir.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "support/figures.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Transform;
using host::Vec3;
using support::addNode;

template <class T>
Ref<T> add(const Ref<Transform>& node) {
    return node->sceneObject().addComponent<T>();
}

void addChest(const Ref<Transform>& actor) {
    const auto motion = add<ActorChestBehavior>(actor);
    motion->m_pDirection = actor;
    // Each side gets its own chest entry with one bone node and one physics value left at its
    // defaults.
    for (const float side : {-0.1f, 0.1f}) {
        ActorChestBehavior::ChestNodeData node{.m_pBoneNode = addNode("chest", actor, {side, 1.3f, 0})};
        node.m_ChestNodePhysicsValueList.emplace_back();
        motion->m_ChestDataList.push_back({"chest", {node}});
    }
}

void addEyes(const Ref<Transform>& head) {
    // One blink group on the head holds the eyelids of both eyes, while each eye has its own pupil
    // behaviour.
    const auto blinks = add<ActorEyelidBehaviorsAnimGroup>(head);
    blinks->m_AnimDataList.emplace_back();
    for (const float side : {-0.03f, 0.03f}) {
        const auto eye = addNode("eye", head, {side, 0, 0.1f});
        blinks->m_EyelidList.push_back(add<ActorEyelidBehaviors>(eye));
        blinks->m_EyelidList.back()->m_pEyelidNode = addNode("lid", eye);
        const auto pupil = add<ActorPupilBehaviorsCartoon>(eye);
        pupil->m_pPupilNode = addNode("pupil", eye);
        // Fills a 5 by 5 grid row by row from the top left, 0.005 apart: index 0 is (-0.01, 0.01),
        // index 7 is (0, 0.005) and index 12 is the centre.
        for (int i = 0; i < 25; ++i) pupil->m_PupilControllerPosArray[i] = Vec3(i % 5 - 2, 2 - i / 5, 0) * 0.005f;
    }
}

/// Answers the bones that an animation would pose.
std::array<Ref<Transform>, 2> addCharacter(const Ref<Transform>& crowd, const Ref<Transform>& lookTarget) {
    const auto actor = addNode("actor", crowd);
    const auto neck = addNode("neck", actor, {0, 1.5f, 0});
    const auto head = addNode("head", neck, {0, 0.1f, 0});
    addChest(actor);
    addEyes(head);

    const auto look = add<ActorHeadBehaviors>(actor);
    // The head serves both as the bone to turn and as the reference for where the face points.
    look->m_pHeadBone = look->m_pFaceDir = head;
    look->m_pLookTarget = lookTarget;
    look->m_bAutoTargetDir = true;
    look->m_nSubPartsCount = 1;
    look->m_nHeadBehaviorStaly = ActorHeadBehaviors::HeadBehaviorStaly::LookCamera;

    add<host::gfx::MeshRenderer>(head);
    add<FaceRembrandtRefDir>(head)->m_pRefDir = head;
    return {neck, head};
}

void characterFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    const auto camera = support::addMainCamera({1, 2, 4});
    const auto cameraData = add<KorvaneAdditionalCameraData>(camera);
    const auto sun = add<host::gfx::Light>(camera);
    const auto crowd = addNode("crowd");
    std::vector<Ref<Transform>> bones;
    // Two bones per character, so 100 characters leave 200 to reset in each frame.
    for (int i = 0; i < state.range(0); ++i) std::ranges::copy(addCharacter(crowd, camera), std::back_inserter(bones));

    const auto frame = [&] {
        crowd->setLocalPosition({0, 0.02f * std::sin(host::clock().time() * 9), 0});
        // Done before the device frame, as an animation would do it, so that rotations left on
        // neck and head by the last frame are not the start of this one.
        for (const auto& bone : bones) bone->setLocalRotation({});
        device.runFrames();
        // Old light data is tidied away before this frame's is added, and the mesh data and
        // per-camera steps follow once it is in place. The direction has unit length: 0.36 + 0.64
        // = 1.
        FaceRembrandtRefDir::TidyLightingDataMap();
        FaceRembrandtRefDir::AddDataToLightingDataMap(cameraData->GetBelongCamera(), sun, {0.6f, 0, 0.8f}, 0);
        MaterialPropertyBlockManager::DoSetDataToMesh(host::clock().time());
        MaterialPropertyBlockManager::RunBeforeEveryCamera(*cameraData);
    };
    for (int i = 0; i < 5; ++i) frame();
    {
        const bench::CountAllocations counted(state);
        for (auto _ : state) frame();
    }
    for (const auto& root : {camera, crowd}) host::destroy(&root->sceneObject());
    device.runFrames();
    // The manager is reached through static calls, so its state outlives this function. The
    // library may call the function several times for one argument, and without this a run would
    // start with entries of the last.
    MaterialPropertyBlockManager::DoClear();
}
BENCHMARK(characterFrame)->Arg(10)->Arg(100);

const bench::Figures figures{
    bench::timeAtMost("100 characters against 10", "characterFrame/100", "characterFrame/10", 12),
    bench::allocatesNothing("a frame of face, chest, head and eye motion", "characterFrame/100"),
};

}  // namespace
}  // namespace ovix::render
