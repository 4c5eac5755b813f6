/*
 * Tests a skirt solver on a small chain: a pinned root and two simulated elements that drive
 * bones. Strip builds the scene and two fixtures run it. In Cloth no kernel is executed: a test
 * reads the bytes bound to a recorded dispatch, or uses handBack to write the poses that the
 * solver reads back and puts on the bones. In GlesBoneChain real kernels run and the resulting
 * motion is checked. Set-up happens when frames run, not at construction, so a test can still
 * change components or shader support beforehand.
 */
#include <cstring>

#include "host/app/application.h"
#include "host/gfx/mesh.h"
#include "render/character/bone_fabric_system.h"
#include "support/gfx_test.h"
#include "support/paths.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using namespace testing;
using host::Quat;
using host::Ref;
using host::Transform;
using host::Vec3;
using host::gfx::RecordedCall;
using support::addNode;
using support::Calls;
using support::IsNear;
using Type = BoneFabricElement::ElementType;
using State = BoneFabricSystem::RunSateEnum;

// Records are addressed by byte offset, so the value is copied out rather than read through a cast
// pointer, which would need the right alignment and type. T has to be trivially copyable.
template <class T>
T read(const base::Bytes& bytes, std::size_t offset) {
    T value;
    EXPECT_LE(offset + sizeof(T), bytes.size());
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}
Vec3 readVec3(const base::Bytes& bytes, std::size_t offset) { return read<GpuFloat3>(bytes, offset).vec(); }
host::Vec4 asVec(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

Ref<BoneFabricElement> addElement(const Ref<Transform>& parent, const Vec3& at) {
    return addNode("element", parent, at)->sceneObject().addComponent<BoneFabricElement>();
}

/// A strip of skirt on the hip: a pinned root without a bone, then two simulated elements on bones, `link` apart.
struct Strip {
    // Bones and elements reach the same places in different ways. The bones are nested, each one
    // link from its parent, while the elements are siblings under the skirt at one and two links.
    // With a link of (0, -0.5, 0) both pairs meet at (0, 1.5, 0) and (0, 1, 0).
    explicit Strip(const Vec3& link)
        : upperBone(addNode("upper", hip, link)),
          lowerBone(addNode("lower", upperBone, link)),
          upper(addElement(skirt, link)),
          lower(addElement(skirt, link * 2.0f)) {
        data->m_AllFabricGroupList = {group};
        auto silk = std::make_shared<KVPFabric::FabricProperties>();
        silk->m_strName = "Silk";
        silk->m_fMass = 0.25f;
        data->m_AllFabricProperties = {silk};
        group->m_pBoneRef = hip;
        group->m_strFabricPropertiesName = "Silk";
        group->m_AllFabricElementList = {root, upper, lower};
        root->m_nElementType = Type::ElementType_Static;
        upper->m_pBoneRef = upperBone;
        lower->m_pBoneRef = lowerBone;
        // Each side lists its own links, so the strip has three: upper to root, upper to lower and
        // lower to upper. Their order matters to the layout test, which finds them in the link
        // table in this sequence.
        upper->m_LinkedElementsList = {root, lower};
        lower->m_LinkedElementsList = {upper};
        for (float depth = 0; const auto& element : {root, upper, lower}) element->m_fDeepthPos = depth++;
        system->m_BoneFabricDataSetList = {data};
    }

    // Members are built in the order of declaration, whatever the constructor's initialisers say.
    // The hip and the skirt therefore have to stay above the bones and elements that are attached
    // to them, and upperBone ahead of lowerBone.
    Ref<Transform> actor = addNode("actor");
    Ref<Transform> hip = addNode("hip", actor, {0, 2, 0});
    Ref<Transform> upperBone, lowerBone;
    Ref<Transform> skirt = addNode("skirt", actor, {0, 2, 0});
    Ref<BoneFabricGroup> group = skirt->sceneObject().addComponent<BoneFabricGroup>();
    Ref<BoneFabricElement> root = addElement(skirt, {});
    Ref<BoneFabricElement> upper, lower;
    Ref<BoneFabricDataSet> data = actor->sceneObject().addComponent<BoneFabricDataSet>();
    Ref<BoneFabricSystem> system = actor->sceneObject().addComponent<BoneFabricSystem>();
};

/// The strip hangs down; the tests stand in for the kernels.
class Cloth : public support::GfxTest, protected Strip {
protected:
    Cloth() : Strip({0, -0.5f, 0}) {}

    Ref<KVPFabricRigidbody> addBody(const Vec3& at) {
        const auto node = addNode("body", nullptr, at);
        node->sceneObject().addComponent<host::gfx::MeshFilter>()->mesh =
            host::gfx::Mesh::primitive(host::gfx::Primitive::Cube);
        const auto body = node->sceneObject().addComponent<KVPFabricRigidbody>();
        data->m_FabricRigidbodyList.push_back(body);
        return body;
    }

    /// Past the first tenth of a second, in which nothing is simulated.
    void warmUp() { runFrames(6); }
    Calls kernel(std::string_view name) const {
        return dispatches().where([name](const RecordedCall& call) { return call.kernel == name; });
    }
    /// Stands in for the kernels: every bone is handed back this pose.
    void handBack(const Vec3& position, const Quat& rotation) {
        // The hook is called for each dispatch but acts only on the kernel that ends a sub-step.
        // It captures the pose by value because it outlives this call, and a later handBack
        // replaces it. The pose is written into the buffer's own contents as records of 28 bytes,
        // 12 of position and 16 of rotation.
        gpu.onDispatch = [this, position, rotation](const RecordedCall& call) {
            if (call.kernel != "CSMain_CollisionFixPos") return;
            const auto records = gpu.contents(*call.getBuffer("m_DataBackToCUP"));
            const DataBackToCUPStruct pose{GpuFloat3::of(position), GpuFloat4::of(rotation)};
            for (std::size_t at = 0; at + sizeof pose <= records.size(); at += sizeof pose)
                std::memcpy(records.data() + at, &pose, sizeof pose);
        };
    }
};

TEST_F(Cloth, SetUpPacksTheChainAsTheKernelsReadIt) {
    warmUp();
    ASSERT_TRUE(system->InitOK());
    const RecordedCall spring = kernel("CSMain_RunSpring").at(0);
    const auto& buffers = spring.bufferContents;
    const base::Bytes& elements = buffers.at("m_ElementDataStruct");
    ASSERT_EQ(elements.size(), 3 * 200u);

    // Records follow the group's element list at 200 bytes each: root at 0, upper at 200, lower at
    // 400.
    const std::size_t upperAt = 200;
    EXPECT_EQ(read<int>(elements, upperAt + 0), 0);   // group
    EXPECT_EQ(read<int>(elements, upperAt + 4), 0);   // material
    EXPECT_EQ(read<int>(elements, upperAt + 8), -1);  // no static record
    EXPECT_EQ(read<int>(elements, upperAt + 12), 0);  // first read-back record
    EXPECT_THAT(readVec3(elements, upperAt + 16), IsNear(Vec3(0, -0.5f, 0)));
    EXPECT_THAT(readVec3(elements, upperAt + 28), IsNear(Vec3(0, 1.5f, 0)));
    EXPECT_THAT(readVec3(elements, upperAt + 40), IsNear(Vec3(0, 1.5f, 0)));
    EXPECT_THAT(read<GpuFloat4>(elements, upperAt + 52).vec(), IsNear(host::Vec4(0, 0, 0, 1)));
    EXPECT_THAT(readVec3(elements, upperAt + 68), IsNear(Vec3(1, 0, 0)));
    EXPECT_THAT(readVec3(elements, upperAt + 80), IsNear(Vec3(1, 1, 1)));
    // These are indices into the link table, with -1 for an unused slot. Upper owns links 0 and 1,
    // and lower owns link 2.
    EXPECT_THAT(read<GpuFloat4>(elements, upperAt + 92).vec(), IsNear(host::Vec4(0, 1, -1, -1)));
    EXPECT_EQ(read<int>(elements, upperAt + 108), 0);  // the link to the root is the parent link
    EXPECT_EQ(read<float>(elements, upperAt + 124), 1);
    EXPECT_FLOAT_EQ(read<float>(elements, upperAt + 148), 0.1f);
    EXPECT_EQ(read<int>(elements, upperAt + 168), 0);

    EXPECT_EQ(read<int>(elements, 8), 0);    // the root's static record
    EXPECT_EQ(read<int>(elements, 12), -1);  // and no bone to hand back
    EXPECT_EQ(read<float>(elements, 124), 100000000);
    // Read-back records are numbered over the elements that have a bone, so the root has -1, upper
    // 0 and lower 1.
    EXPECT_EQ(read<int>(elements, 400 + 12), 1);
    EXPECT_THAT(read<GpuFloat4>(elements, 400 + 92).vec(), IsNear(host::Vec4(2, -1, -1, -1)));
    EXPECT_EQ(read<int>(elements, 400 + 108), 2);

    // A link takes 56 bytes and begins with the index of the element at its other end and the
    // distance to it. The offset follows in both directions: upper less root is (0, -0.5, 0), root
    // less upper is (0, 0.5, 0).
    const base::Bytes& links = buffers.at("m_AssociatedElements");
    ASSERT_EQ(links.size(), 3 * 56u);
    EXPECT_EQ(read<int>(links, 0), 0);
    EXPECT_FLOAT_EQ(read<float>(links, 4), 0.5f);
    EXPECT_THAT(readVec3(links, 8), IsNear(Vec3(0, -0.5f, 0)));
    EXPECT_THAT(readVec3(links, 20), IsNear(Vec3(0, 0.5f, 0)));
    EXPECT_THAT(readVec3(links, 32), IsNear(Vec3(-1, 0, 0)));
    EXPECT_THAT(readVec3(links, 44), IsNear(Vec3(-1, 0, 0)));
    EXPECT_EQ(read<int>(links, 56), 2);                     // upper's second link, to the lower element
    EXPECT_THAT(readVec3(links, 56 + 32), IsNear(Vec3()));  // which is no parent

    const base::Bytes& materials = buffers.at("m_FabricProperties");
    ASSERT_EQ(materials.size(), 32u);
    EXPECT_FLOAT_EQ(read<float>(materials, 4), 0.25f);
    EXPECT_FLOAT_EQ(read<float>(materials, 16), 80);  // drag comes before stiffness
    EXPECT_FLOAT_EQ(read<float>(materials, 20), 0.3f);
    // The single pinned element makes one static record. Start rotations are kept for all three
    // elements, but read-back records just for the two with bones.
    EXPECT_EQ(buffers.at("m_StaticElementLocalToWorldMat").size(), 80u);
    EXPECT_EQ(buffers.at("m_StartRoteQuat").size(), 3 * 16u);
    EXPECT_EQ(buffers.at("m_GroupData").size(), 80u);
    EXPECT_EQ(buffers.at("m_ForceFieldData").size(), 32u);
    EXPECT_EQ(kernel("CSMain_CollisionFixPos").at(0).bufferContents.at("m_DataBackToCUP").size(), 2 * 28u);
    EXPECT_EQ(spring.getFloat("m_fElementContractionDir"), 100000000);
    EXPECT_FLOAT_EQ(spring.getFloat("m_fPreventPenetration"), 3);

    // The pinned root has a stand-in bone under the group's bone, and the first references have no jump in them.
    const Ref<Transform> stand = root->BoneRef_Temp();
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->sceneObject().name(), "refBone");
    EXPECT_EQ(stand->parent(), hip);
    const base::Bytes& statics = buffers.at("m_StaticElementLocalToWorldMat");
    EXPECT_THAT(readVec3(statics, 0), IsNear(Vec3(0, 2, 0)));
    EXPECT_THAT(readVec3(statics, 40), IsNear(Vec3(0, 2, 0)));
    EXPECT_THAT(read<GpuFloat4>(statics, 64).vec(), IsNear(host::Vec4(0, 0, 0, 1)));
}

TEST_F(Cloth, SpringGroupsGrowWithTheElementCountAndThePlatform) {
    struct Case {
        int elements;
        host::Platform platform;
        float groupSize;
        std::string keyword;
    };
    // The size doubles from 16 until the elements fit: 17 need 32 and 300 need 512. Android stops
    // at 512 even for 600 elements, whereas Windows goes on to 1024. The base size of 16 sets no
    // keyword.
    const Case cases[] = {{16, host::Platform::Android, 16, ""},
                          {17, host::Platform::Android, 32, "RunSpringNumthreads_32"},
                          {300, host::Platform::Android, 512, "RunSpringNumthreads_512"},
                          {600, host::Platform::Android, 512, "RunSpringNumthreads_512"},
                          {600, host::Platform::Windows, 1024, "RunSpringNumthreads_1024"}};
    for (const Case& each : cases) {
        host::application().platform = each.platform;
        // The list keeps growing from case to case, so element counts must not fall along the
        // table. The last two cases share the same 600 elements and differ in the platform alone.
        for (int i = static_cast<int>(group->m_AllFabricElementList.size()); i < each.elements; ++i) {
            const auto added = addElement(skirt, {0, -0.1f * static_cast<float>(i), 0});
            added->m_pBoneRef = addNode("bone", hip);
            group->m_AllFabricElementList.push_back(added);
        }
        system->Init();
        const auto& shader = *system->ComputeShader();
        EXPECT_EQ(system->SpringGroupSize(), each.groupSize) << each.elements;
        const auto springKeywords = std::ranges::count_if(
            shader.keywords(), [](auto keyword) { return keyword.toText().starts_with("RunSpringNumthreads_"); });
        EXPECT_EQ(springKeywords, each.keyword.empty() ? 0 : 1) << each.elements;
        EXPECT_EQ(shader.hasKeyword("Numthreads_HighPerformancePlatform"), each.platform == host::Platform::Windows);
        EXPECT_TRUE(each.keyword.empty() || shader.hasKeyword(each.keyword)) << each.elements;
        host::destroyImmediately(system);
        system = actor->sceneObject().addComponent<BoneFabricSystem>();
        system->m_BoneFabricDataSetList = {data};
    }
}

TEST_F(Cloth, AFrameRunsItsSubStepsWithEachBodyCollidedOnItsOwnRecord) {
    const auto near = addBody({1, 0, 0});
    const auto far = addBody({0, 0, 3});
    runFrames(5);
    EXPECT_THAT(kernel("CSMain_RunSpring"), IsEmpty());
    EXPECT_THAT(lower->transform().position(), IsNear(lowerBone->position()));

    runFrames(1);
    gpu.calls.clear();
    // A long frame is cut short: of its 0.05 seconds 0.02 are simulated, in three sub-steps of
    // 0.02 / 3. Each sub-step runs the springs, one collision per body and the fix-up, so two
    // bodies make twelve dispatches. The first simulated frame is cleared beforehand to keep it
    // out of the count.
    runFrames(1, 0.05);
    std::vector<std::string> order;
    for (const RecordedCall& call : dispatches()) order.push_back(call.kernel);
    std::vector<std::string> round{"CSMain_RunSpring", "CSMain_DoCollision", "CSMain_DoCollision",
                                   "CSMain_CollisionFixPos"};
    std::vector<std::string> rounds;
    for (int k = 0; k < 3; ++k) rounds.insert(rounds.end(), round.begin(), round.end());
    EXPECT_EQ(order, rounds);

    const Calls springs = kernel("CSMain_RunSpring");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(springs[k].getVector("m_OneframeLoopCount"), host::Vec4(k + 1, 3, 0, 0));
        EXPECT_FLOAT_EQ(springs[k].getVector("m_Time").x, 0.02f / 3);
        EXPECT_EQ(springs[k].groups, host::Vec3Int(1, 1, 1));
    }
    const Calls collisions = kernel("CSMain_DoCollision");
    // Offset 0 is right for both bodies, because each dispatch sees its own body's record at the
    // front of the buffer.
    EXPECT_THAT(readVec3(collisions[0].bufferContents.at("m_RigidbodyData"), 0), IsNear(near->transform().position()));
    EXPECT_THAT(readVec3(collisions[1].bufferContents.at("m_RigidbodyData"), 0), IsNear(far->transform().position()));
    EXPECT_EQ(collisions[0].getInt("m_nRigidbodyTrianglesCount"), 12);
    EXPECT_EQ(collisions[0].groups, host::Vec3Int(1, 3, 1));
    EXPECT_FALSE(collisions[0].hasKeyword("DoExtraRigidbody"));
    EXPECT_EQ(kernel("CSMain_CollisionFixPos")[0].getInt("m_nElementCount"), 3);

    // A body that is destroyed after set-up has given its buffers back and is left out.
    host::destroyImmediately(&near->sceneObject());
    gpu.calls.clear();
    runFrames(1);
    EXPECT_THAT(kernel("CSMain_DoCollision"), SizeIs(3));
}

TEST_F(Cloth, BonesTakeTheHandedBackPoseInEitherReadBackMode) {
    const Vec3 position(5, 6, 7);
    const Quat rotation = host::angleAxis(30, host::axis::up);
    for (const auto mode :
         {BoneFabricSystem::GetDataBackTypeEnum::Synchronize, BoneFabricSystem::GetDataBackTypeEnum::Asynchronous}) {
        system->m_nGetDataBackTypeEnum = mode;
        handBack(position, rotation);
        runFrames(8);
        EXPECT_THAT(upperBone->position(), IsNear(position, 1e-3f));
        EXPECT_THAT(asVec(lowerBone->rotation()), IsNear(asVec(rotation)));
        EXPECT_TRUE(system->DataFromGPUOK());
    }
}

TEST_F(Cloth, NeitherAZeroRotationNorNaNReachesABone) {
    // Without kernels the records stay zeros: the bones go to the origin and keep their rotation.
    const Quat turned = host::angleAxis(30, host::axis::up);
    upperBone->setRotation(turned);
    runFrames(8);
    EXPECT_THAT(upperBone->position(), IsNear(Vec3(), 1e-3f));
    EXPECT_THAT(asVec(upperBone->rotation()), IsNear(asVec(turned)));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN component is enough to have a position or a rotation refused. The bone then keeps
    // its last good value, here the origin from the zero records, and does not return to its start
    // at (0, 1.5, 0).
    handBack({nan, 0, 0}, {nan, 0, 0, 1});
    runFrames(2);
    EXPECT_THAT(upperBone->position(), IsNear(Vec3(), 1e-3f));
    EXPECT_THAT(asVec(upperBone->rotation()), IsNear(asVec(turned)));
}

TEST_F(Cloth, AFailedReadBackKeepsTheRecordsThatCameBefore) {
    system->m_nGetDataBackTypeEnum = BoneFabricSystem::GetDataBackTypeEnum::Asynchronous;
    handBack({5, 6, 7}, {});
    runFrames(8);
    gpu.failsReads = true;
    handBack({1, 1, 1}, {});
    // The second pose does reach the buffer, but reads fail from here on, so (5, 6, 7) can only
    // come from records that were kept.
    runFrames(4);
    EXPECT_THAT(upperBone->position(), IsNear(Vec3(5, 6, 7), 1e-3f));
}

TEST_F(Cloth, AFarCameraHandsTheBonesBackToTheirStartAndANearOneRestarts) {
    system->m_nFabricStopType = BoneFabricSystem::FabricStopTypeEnum::BackStartPos;
    const auto camera = support::addMainCamera({0, 2, -10});
    handBack({5, 6, 7}, {});
    runFrames(8);
    ASSERT_THAT(upperBone->position(), IsNear(Vec3(5, 6, 7), 1e-3f));

    // At 10 units in front of the hip the solver runs, and at 20 it stops. The frame that notices
    // the distance just changes the state; the bones still show the simulated pose.
    camera->setPosition({0, 2, -20});
    runFrames(1);
    EXPECT_EQ(system->RunState(), State::InStopping);
    EXPECT_THAT(upperBone->position(), IsNear(Vec3(5, 6, 7), 1e-3f));
    // Two frames of 0.25 seconds fill the blend. After the first, upper is halfway between (5, 6,
    // 7) and (0, 1.5, 0), at (2.5, 3.75, 3.5).
    runFrames(1, 0.25);
    const Vec3 start(0, 1.5f, 0);
    EXPECT_THAT(upperBone->position(), IsNear(glm::mix(Vec3(5, 6, 7), start, 0.5f), 1e-3f));
    runFrames(1, 0.25);
    EXPECT_EQ(system->RunState(), State::Stopped);
    EXPECT_THAT(upperBone->position(), IsNear(start, 1e-3f));
    gpu.calls.clear();
    runFrames(3);
    EXPECT_THAT(dispatches(), IsEmpty());
    EXPECT_THAT(upperBone->position(), IsNear(start, 1e-3f));

    // One frame changes the state and the next already dispatches, so the idle time after set-up
    // is not repeated. Both world positions in the record are back at the start, which leaves no
    // trace of the earlier motion in them.
    camera->setPosition({0, 2, -10});
    runFrames(1);
    EXPECT_EQ(system->RunState(), State::NormalRunning);
    gpu.calls.clear();
    runFrames(1);
    const base::Bytes elements = kernel("CSMain_RunSpring").at(0).bufferContents.at("m_ElementDataStruct");
    EXPECT_THAT(readVec3(elements, 200 + 28), IsNear(start));
    EXPECT_THAT(readVec3(elements, 200 + 40), IsNear(start));
    EXPECT_THAT(upperBone->position(), IsNear(Vec3(5, 6, 7), 1e-3f));
}

TEST_F(Cloth, DisablingHandsTheBonesBackAtOnceEvenWithoutABlendTime) {
    system->m_fFabricStopChangeTime = 0;
    handBack({5, 6, 7}, {});
    runFrames(8);
    // No frame runs before the checks, so the hand-back has to be finished within this call.
    system->setEnabled(false);
    EXPECT_EQ(system->RunState(), State::Stopped);
    EXPECT_THAT(upperBone->position(), IsNear(Vec3(0, 1.5f, 0), 1e-3f));
    EXPECT_THAT(lowerBone->position(), IsNear(Vec3(0, 1, 0), 1e-3f));

    system->setEnabled(true);
    EXPECT_EQ(system->RunState(), State::NormalRunning);
    runFrames(1);
    EXPECT_THAT(upperBone->position(), IsNear(Vec3(5, 6, 7), 1e-3f));
}

TEST_F(Cloth, BadDataLeavesTheSolverInertOrFallsBackOnTheFirstMaterial) {
    // An unknown material name is reported but does not stop set-up: the errors name the skirt,
    // and the elements get index 0, which is Silk.
    group->m_strFabricPropertiesName = "Wool";
    warmUp();
    EXPECT_THAT(errors(),
                ElementsAre(HasSubstr("skirt 没有指定布料属性数据！！！"), HasSubstr("skirt"), HasSubstr("skirt")));
    EXPECT_EQ(read<int>(kernel("CSMain_RunSpring").at(0).bufferContents.at("m_ElementDataStruct"), 4), 0);
    clearLog();

    // Two materials of one name.
    auto twin = std::make_shared<KVPFabric::FabricProperties>();
    // A repeated name makes Init throw, and InitOK turns false although the earlier set-up had
    // gone through.
    twin->m_strName = "Silk";
    data->m_AllFabricProperties.push_back(twin);
    EXPECT_THROW(system->Init(), base::ArgumentError);
    EXPECT_FALSE(system->InitOK());
}

TEST_F(Cloth, WithoutItsComputeShaderTheSolverLogsAndStaysInert) {
    // This has to be switched off before any frame runs, as the solver looks for its shader during
    // set-up. The single error after six frames shows that the failure is not logged again in each
    // frame.
    gpu.capabilities.inventsShaders = false;
    warmUp();
    EXPECT_FALSE(system->InitOK());
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("\"Hidden/KVPFabricComputeShader\" is missing")));
    EXPECT_THAT(dispatches(), IsEmpty());
    clearLog();
}

/// The plain mass-spring kernels that the sample application ships, found by the solver among the built-in resources
/// and run by the device: a chain that starts level swings down, past the vertical, and comes to hang below its pin.
class GlesBoneChain : public support::GlesTest, protected Strip {
protected:
    // The kernels have to lie in the built-in folder before the first frame. The constructor is
    // early enough, although Strip has already made the solver by then.
    GlesBoneChain() : Strip({0.5f, 0, 0}) {
        const base::Path shader = base::Path(BoneFabricSystem::shaderName) += ".compute";
        base::writeFile(builtinFolder() / shader,
                        base::readTextFile(support::sourceFolder() / "sample/shaders/builtin" / shader));
    }
};

TEST_F(GlesBoneChain, AChainThatStartsLevelSwingsDownAndHangs) {
    float lowest = 2, leftmost = 1;
    for (int frame = 0; frame < 90; ++frame) {
        runFrames(1);
        lowest = std::min(lowest, lowerBone->position().y);
        leftmost = std::min(leftmost, lowerBone->position().x);
    }
    ASSERT_TRUE(system->DataFromGPUOK());
    EXPECT_LT(lowest, 1.2f);
    EXPECT_LT(leftmost, -0.2f);  // it swung past the vertical

    // Ten seconds let the swing die out. Two links of 0.5 then hang below the pin at y 2, which
    // puts the bones at 1.5 and 1.
    runFrames(600);
    EXPECT_THAT(upperBone->position(), IsNear(Vec3(0, 1.5f, 0), 0.05f));
    EXPECT_THAT(lowerBone->position(), IsNear(Vec3(0, 1, 0), 0.05f));
    // The bones point along the rope: their +x, which pointed along it at the start, now points down.
    EXPECT_THAT(upperBone->right(), IsNear(Vec3(0, -1, 0), 0.05f));

    // Moved aside, the pin drags the hanging rope after it.
    hip->setPosition({1, 2, 0});
    runFrames(3);
    EXPECT_GT(lowerBone->position().x, 0.01f);
    EXPECT_LT(lowerBone->position().x, 0.9f);
    runFrames(600);
    EXPECT_THAT(lowerBone->position(), IsNear(Vec3(1, 1, 0), 0.05f));
}

}  // namespace
}  // namespace ovix::render
