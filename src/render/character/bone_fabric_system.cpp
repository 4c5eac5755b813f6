/*
 * Simulates a character's cloth in compute kernels and writes the resulting poses to skeleton
 * bones. Init flattens the data sets into index-linked arrays, uploads them and binds them to the
 * kernels; everything else waits for its m_bInitOK. In each late update the run state is settled,
 * groups and static elements hand over this frame's and last frame's poses, the kernels run one or
 * more sub-steps, and the read-back records go to the bones. Distance from the camera or disabling
 * the component blends the cloth out, and RestartFabric uploads fresh element records when it
 * resumes.
 */
#include "render/character/bone_fabric_system.h"

#include <cmath>

#include "base/error.h"
#include "base/format.h"
#include "base/number.h"
#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/app/log.h"
#include "host/gfx/camera.h"
#include "host/physics/collider.h"
#include "render/pipeline/math_tools.h"

namespace ovix::render {
namespace {

using host::Quat;
using host::Ref;
using host::Vec3;
using host::Vec4;
using host::gfx::ComputeBuffer;
using host::gfx::Keyword;
using host::gfx::PropertyId;
using System = BoneFabricSystem;
using Element = BoneFabricElement;

// The strings must match the names declared in the compute shader. Kernel buffers, plain values
// and keywords are all addressed through these ids.
struct Uniforms {
    PropertyId fabricProperties = "m_FabricProperties";
    PropertyId elements = "m_ElementDataStruct";
    PropertyId associations = "m_AssociatedElements";
    PropertyId statics = "m_StaticElementLocalToWorldMat";
    PropertyId startRotations = "m_StartRoteQuat";
    PropertyId groups = "m_GroupData";
    PropertyId readBack = "m_DataBackToCUP";
    PropertyId forceField = "m_ForceFieldData";
    PropertyId rigidbody = "m_RigidbodyData";
    PropertyId rigidbodyVertices = "m_RigidbodyVerticesData";
    PropertyId rigidbodyNormals = "m_RigidbodyNormalsData";
    PropertyId rigidbodyTriangles = "m_RigidbodyTrianglesIndex";
    PropertyId preventPenetration = "m_fPreventPenetration";
    PropertyId highspeedStretchFix = "m_fHighspeedStretchFix";
    PropertyId elementContractionDir = "m_fElementContractionDir";
    PropertyId onForceFieldValue = "m_fOnForceFieldValue";
    PropertyId oneFrameLoopCount = "m_OneframeLoopCount";
    PropertyId time = "m_Time";
    PropertyId gravity = "m_vecGravity";
    PropertyId elementCount = "m_nElementCount";
    PropertyId trianglesCount = "m_nRigidbodyTrianglesCount";
    Keyword highPerformance = "Numthreads_HighPerformancePlatform";
    Keyword extraRigidbody = "DoExtraRigidbody";
    // Thread-group sizes of the spring kernel that have a keyword. Size 16 has none: it is what
    // runs when all of these are off.
    std::array<std::pair<int, Keyword>, 6> springSizes{{{32, "RunSpringNumthreads_32"},
                                                        {64, "RunSpringNumthreads_64"},
                                                        {128, "RunSpringNumthreads_128"},
                                                        {256, "RunSpringNumthreads_256"},
                                                        {512, "RunSpringNumthreads_512"},
                                                        {1024, "RunSpringNumthreads_1024"}}};
};

// Built on the first call and shared by later ones, so the names are turned into ids once.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

bool isStatic(const Element& element) { return element.m_nElementType == Element::ElementType::ElementType_Static; }

/// This frame's pose becomes the last one; on a fresh start both are this frame's.
void advance(RigidbodyDataToGPUStruct& record, const host::Transform& pose, bool fresh) {
    // The old pose has to be saved before the lines below overwrite it.
    record.m_Pos_Last = record.m_Pos;
    record.m_Scale_Last = record.m_Scale;
    record.m_Rote_Last = record.m_Rote;
    record.m_Pos = GpuFloat3::of(pose.position());
    record.m_Scale = GpuFloat3::of(pose.worldScale());
    record.m_Rote = GpuFloat4::of(pose.rotation());
    // A new record is all zeros, so without this the first frame would look like a jump from the
    // origin to the current pose. With both poses equal, the kernels see no motion.
    if (!fresh) return;
    record.m_Pos_Last = record.m_Pos;
    record.m_Scale_Last = record.m_Scale;
    record.m_Rote_Last = record.m_Rote;
}

/// A kernel that writes nothing leaves zeros, and a faulty one may leave NaN: neither may reach a bone.
void placeBone(host::Transform& bone, const Vec3& position, const Quat& rotation) {
    // Position and rotation are tested apart, so a bad value in one leaves that part of the bone
    // as it was and still lets the other through.
    if (host::isFinite(position)) bone.setPosition(position);
    // The length test catches a zero quaternion, which cannot be normalised, as well as NaN and
    // infinity. Dividing by the length then gives the bone a unit rotation.
    const float length = glm::length(rotation);
    if (std::isfinite(length) && length > 1e-6f) bone.setRotation(rotation / length);
}

// Division rounded up: 64 items in groups of 64 give 63 / 64 + 1 = 1, and 65 give 2. Zero items
// still give 1 group for sizes above 1, because integer division truncates -1 / size to 0; with
// size 1 they give 0.
int groupCount(int items, int groupSize) { return (items - 1) / groupSize + 1; }

}  // namespace

// Can be called again to rebuild everything. The order matters: materials come before groups,
// because elements look up their material index; the shader comes before the collision bodies,
// which are prepared with its kernels; and the buffers come last, because their sizes follow from
// the filled arrays.
void System::Init() {
    ReleaseComputeBuffer(false);
    // Cleared first and set again on the last line, so if anything below throws, the frame, enable
    // and disable callbacks stay idle rather than use half-built buffers.
    m_bInitOK = false;
    m_fPreventPenetrationTime = 0.5f;
    InitFabricPropertiesList();
    FabricPropertiesToArray();

    // Kept across repeated calls; only a release with bDestroy drops it. Working on a copy keeps
    // this system's bindings, values and keywords off the shared shader asset. The kernel handles
    // belong to that copy and are looked up together with it.
    if (!m_pComputeShader) {
        const Ref<host::gfx::ComputeShader> shader = host::gfx::ComputeShader::find(shaderName);
        if (!shader) throw base::FileNotFoundError(base::format("Compute shader \"{0}\" is missing", shaderName));
        m_pComputeShader = shader->copy();
        CheckNumthreads();
        m_nKernelHandle_Pass1 = m_pComputeShader->findKernel("CSMain_InitRigidbodyObj_Pass1");
        m_nKernelHandle_Pass2 = m_pComputeShader->findKernel("CSMain_InitRigidbodyObj_Pass2");
        m_nKernelHandle_RunSpring = m_pComputeShader->findKernel("CSMain_RunSpring");
        m_nKernelHandle_DoCollision = m_pComputeShader->findKernel("CSMain_DoCollision");
        m_nKernelHandle_CollisionFixPos = m_pComputeShader->findKernel("CSMain_CollisionFixPos");
    }
    InitGroupData();
    InitRigidbodyData();

    // The records start zeroed and are filled per frame. Their sizes come from the lists that
    // InitGroupData has just built, and index i in a list and in its array means the same object.
    m_StaticElementArray.assign(m_StaticElementList.size(), {});
    m_GroupDataArray.assign(m_AllFabricGroupList.size(), {});
    m_DataBackToCUP.assign(m_IncludeBoneElementsList.size(), {});
    createBuffers();

    const Uniforms& ids = uniforms();
    host::gfx::ComputeShader& shader = *m_pComputeShader;
    shader.setFloat(ids.preventPenetration, m_fPreventPenetration);
    shader.setFloat(ids.highspeedStretchFix, m_fHighspeedStretchFix);
    shader.setFloat(ids.elementContractionDir, m_fElementContractionDir);
    // Bindings are held per kernel, so the buffers that all three simulation kernels share must be
    // set on each of them.
    for (const int kernel : {m_nKernelHandle_RunSpring, m_nKernelHandle_DoCollision, m_nKernelHandle_CollisionFixPos}) {
        shader.bindings(kernel).setBuffer(ids.fabricProperties, m_Buffers.properties);
        shader.bindings(kernel).setBuffer(ids.elements, m_Buffers.elements);
    }
    host::gfx::PropertyBlock& spring = shader.bindings(m_nKernelHandle_RunSpring);
    spring.setBuffer(ids.associations, m_Buffers.associations);
    spring.setBuffer(ids.startRotations, m_Buffers.startRotations);
    // The last kernel of a sub-step is the one given the read-back buffer, so the poses that reach
    // the bones already include the collision correction.
    shader.bindings(m_nKernelHandle_CollisionFixPos).setBuffer(ids.readBack, m_Buffers.readBack);

    // Needs the final element count, hence after InitGroupData.
    RunSpringNumthreads();
    // Zero restarts the 0.1 s warm-up in onLateUpdate and makes updateGroups treat its next
    // records as fresh.
    m_fTotalRunTime = 0;
    m_bStaticReferencesFilled = false;
    m_nRunSate = RunSateEnum::NormalRunning;
    m_bInitOK = true;
}

// Numbers the materials through all data sets in one sequence. The run-time id is the position in
// the list and so the index in the GPU array; null entries are skipped without using up a number.
void System::InitFabricPropertiesList() {
    m_FabricPropertiesList.clear();
    m_RunTimeFabricPropertiesMap.clear();
    for (const Ref<BoneFabricDataSet>& dataSet : m_BoneFabricDataSetList) {
        for (const auto& properties : dataSet->m_AllFabricProperties) {
            if (!properties) continue;
            properties->setRunTimeID(static_cast<int>(m_FabricPropertiesList.size()));
            m_FabricPropertiesList.push_back(properties);
            // Groups refer to materials by name, so a name has to be unique across all data sets,
            // not just within one. The same material object listed in two sets also throws.
            if (!m_RunTimeFabricPropertiesMap.try_emplace(properties->m_strName, properties).second)
                throw base::ArgumentError(base::format("Cloth material \"{0}\" is given twice", properties->m_strName));
        }
    }
}

// Keeps the order of m_FabricPropertiesList, which makes RunTimeID a valid index here. The values
// are matched to FabricPropertiesToGPUStruct by position: all are floats, so a swapped pair would
// compile and silently exchange two settings.
void System::FabricPropertiesToArray() {
    m_FabricPropertiesArray.clear();
    for (const auto& p : m_FabricPropertiesList) {
        m_FabricPropertiesArray.push_back({p->m_fKeepInitialSate, p->m_fMass, p->m_fDamp, p->m_fCoefficientFriction,
                                           p->m_fDrag, p->m_fHardMaterial, p->m_fMaxExtendLength, p->m_fSticky});
    }
}

// Returns null for an unknown name; addElement then logs an error and leaves the material index at
// 0.
std::shared_ptr<KVPFabric::FabricProperties> System::GetFabricPropertiesInRunTime(std::string_view name) const {
    const auto found = m_RunTimeFabricPropertiesMap.find(name);
    return found == m_RunTimeFabricPropertiesMap.end() ? nullptr : found->second;
}

// Expects the arrays to be complete, since each buffer gets its size from one of them. Only data
// that stays the same between frames, or that the kernels take over, is uploaded here; statics,
// groups, force field and rigidbody are uploaded while the frame runs.
void System::createBuffers() {
    const auto make = [](std::size_t count, std::size_t stride) {
        return host::makeAsset<ComputeBuffer>(base::saturate<int>(count), static_cast<int>(stride));
    };
    m_Buffers.properties = make(m_FabricPropertiesArray.size(), sizeof(FabricPropertiesToGPUStruct));
    m_Buffers.elements = make(m_ElementDataArray.size(), sizeof(ElementDataStruct));
    m_Buffers.associations = make(m_AssociatedElementsArray.size(), sizeof(AssociatedElementsDataStruct));
    m_Buffers.statics = make(m_StaticElementArray.size(), sizeof(StaticElementLocalToWorldMatStruct));
    m_Buffers.startRotations = make(m_StartRoteQuatArray.size(), sizeof(GpuFloat4));
    m_Buffers.groups = make(m_GroupDataArray.size(), sizeof(GroupDataToGPU));
    m_Buffers.readBack = make(m_DataBackToCUP.size(), sizeof(DataBackToCUPStruct));
    // Force field and rigidbody hold a single record each. The rigidbody buffer is reused for one
    // body after another.
    m_Buffers.forceField = make(1, ForceField::GetGPUDataStride());
    m_Buffers.rigidbody = make(1, sizeof(RigidbodyDataToGPUStruct));
    m_Buffers.elements->upload(m_ElementDataArray);
    m_Buffers.properties->upload(m_FabricPropertiesArray);
    m_Buffers.associations->upload(m_AssociatedElementsArray);
    m_Buffers.startRotations->upload(m_StartRoteQuatArray);
}

// Can be called before any buffer exists and more than once, since empty references are skipped
// and released ones are reset. With bDestroy the shader copy goes too, and the next Init makes a
// new one and finds its kernels again.
void System::ReleaseComputeBuffer(bool bDestroy) {
    for (Ref<ComputeBuffer>* buffer : {&m_Buffers.properties, &m_Buffers.elements, &m_Buffers.associations,
                                       &m_Buffers.statics, &m_Buffers.startRotations, &m_Buffers.groups,
                                       &m_Buffers.readBack, &m_Buffers.forceField, &m_Buffers.rigidbody}) {
        if (*buffer) (*buffer)->release();
        *buffer = nullptr;
    }
    if (bDestroy && m_pComputeShader) {
        host::destroyImmediately(m_pComputeShader);
        m_pComputeShader = nullptr;
    }
}

bool System::IsOnHighPerformancePlatform() const {
    const host::Platform platform = host::application().platform;
    return platform == host::Platform::Windows || platform == host::Platform::MacOS;
}

// Sets how many triangles (x) and elements (y) one thread group of the collision kernel handles.
// The keyword selects the kernel variant and must agree with x, or the dispatch would cover too
// few or too many triangles.
void System::CheckNumthreads() {
    const bool high = IsOnHighPerformancePlatform();
    m_fDispatch_DoCollision = {high ? 1024 : 512, 1};
    m_pComputeShader->setKeyword(uniforms().highPerformance, high);
}

// Picks the smallest thread-group size that holds all elements: 100 elements give 128. Above 512,
// desktop platforms use 1024 and others stay at 512, so 600 elements take one group on the former
// and two on the latter.
void System::RunSpringNumthreads() {
    // The shader copy survives a repeated Init, so the keyword of an earlier size may still be on
    // and must be cleared first.
    for (const auto& [size, keyword] : uniforms().springSizes) m_pComputeShader->disableKeyword(keyword);
    const std::size_t n = m_ElementDataArray.size();
    int size = 512;
    if (n <= 16)
        size = 16;
    else if (n <= 32)
        size = 32;
    else if (n <= 64)
        size = 64;
    else if (n <= 128)
        size = 128;
    else if (n <= 256)
        size = 256;
    else if (n > 512 && IsOnHighPerformancePlatform())
        size = 1024;
    for (const auto& [each, keyword] : uniforms().springSizes)
        if (each == size) m_pComputeShader->enableKeyword(keyword);
    // Also used for CSMain_CollisionFixPos, which is dispatched with the same group count as the
    // spring kernel.
    m_fDispatch_RunSpring = static_cast<float>(size);
}

// Builds the arrays that the rest of the class indexes in parallel. Element records,
// m_AllFabricElementList_Runtime and m_StartRoteQuatArray share one index; the static and the bone
// lists have their own, stored in each record.
void System::InitGroupData() {
    m_ElementDataArray.clear();
    m_AssociatedElementsArray.clear();
    m_StartRoteQuatArray.clear();
    m_AllFabricElementList_Runtime.clear();
    m_StaticElementList.clear();
    m_IncludeBoneElementsList.clear();
    m_AllFabricGroupList.clear();
    for (const Ref<BoneFabricDataSet>& dataSet : m_BoneFabricDataSetList)
        for (const Ref<BoneFabricGroup>& group : dataSet->m_AllFabricGroupList) m_AllFabricGroupList.push_back(group);

    // The position i is the group id in the element records and the index into m_GroupDataArray,
    // so a group without elements still keeps its place.
    for (std::size_t i = 0; i < m_AllFabricGroupList.size(); ++i) {
        BoneFabricGroup& group = *m_AllFabricGroupList[i];
        // Index of the group's first record. addLinks adds a member's position in the group to it,
        // which holds only while each member adds exactly one record, in list order.
        const int first = static_cast<int>(m_ElementDataArray.size());
        for (const Ref<Element>& element : group.RuntimeFabricElementListRef())
            addElement(group, static_cast<int>(i), first, *element);
    }
}

void System::addElement(BoneFabricGroup& group, int groupIndex, int first, Element& element) {
    host::Transform& own = element.GetTransform();
    const host::Transform& frame = group.GetTransform();
    ElementDataStruct record;
    record.m_nBelongGroupID = groupIndex;

    m_AllFabricElementList_Runtime.push_back(&element);
    // Static elements with a bone get a read-back slot too, which keeps the numbering simple;
    // writeBones skips them because a static element follows its bone.
    if (element.m_pBoneRef) {
        record.m_nDataBackToCUPID = static_cast<int>(m_IncludeBoneElementsList.size());
        m_IncludeBoneElementsList.push_back(&element);
    }
    if (const auto properties = GetFabricPropertiesInRunTime(group.m_strFabricPropertiesName)) {
        record.m_nFabricDataIndex = properties->RunTimeID();
    } else {
        // Not fatal: the record keeps material index 0 and set-up goes on.
        host::logError(group.sceneObject().name() + " 没有指定布料属性数据！！！", &group);
    }
    if (isStatic(element)) {
        record.m_nUseStaticElementMetIndex = static_cast<int>(m_StaticElementList.size());
        m_StaticElementList.push_back(&element);
        if (!element.m_pBoneRef) {
            // Something must carry the pinned element's pose, also when the skeleton has no bone there.
            host::Transform& stand = host::SceneObject::create("refBone")->transform();
            stand.setParent(group.m_pBoneRef);
            stand.setPosition(own.position());
            stand.setRotation(own.rotation());
            stand.setLocalScale(own.localScale());
            element.setBoneRef_Temp(&stand);
        }
    }

    // The start position and right axis are stored relative to the group, while the poses below
    // are in world space. The group's frame can therefore move later without making the rest shape
    // stale.
    record.m_StartPosition_Local = GpuFloat3::of(frame.inverseTransformPoint(own.position()));
    record.m_Position = GpuFloat3::of(own.position());
    // Equal positions mean that the element starts without implied velocity.
    record.m_Position_Last = record.m_Position;
    record.m_RoteQuat = GpuFloat4::of(own.rotation());
    record.m_Direction_Local = GpuFloat3::of(frame.inverseTransformDirection(own.right()));
    record.m_ScaleValue = GpuFloat3::of(own.worldScale());
    // Static elements carry the system's contraction setting; simulated ones always carry 1.
    record.m_fElementContractionDir = isStatic(element) ? m_fElementContractionDir : 1;
    record.m_fElementRadius = element.m_fElementRadius;
    addLinks(group, first, element, record);
    m_ElementDataArray.push_back(record);
    m_StartRoteQuatArray.push_back(GpuFloat4::of(own.rotation()));
}

// Turns the element's neighbours into link records and stores their indices in the record. Lengths
// and offsets are measured from the transforms as they stand now, so the pose at set-up is the
// rest shape of the cloth.
void System::addLinks(BoneFabricGroup& group, int first, Element& element, ElementDataStruct& record) {
    const std::vector<Ref<Element>>& members = group.RuntimeFabricElementListRef();
    host::Transform& own = element.GetTransform();
    // Only the first four neighbours count, since the record has four slots.
    const std::size_t slots = std::min<std::size_t>(4, element.m_LinkedElementsList.size());
    std::array<float, 4> indices{-1, -1, -1, -1};
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const Ref<Element>& linked = element.m_LinkedElementsList[slot];
        const auto found = std::ranges::find(members, linked);
        // A neighbour that is null or outside the group leaves its slot at -1 without moving the
        // others: with the second of three missing, the slots might read {5, -1, 6, -1}.
        if (!linked || found == members.end()) continue;
        host::Transform& other = linked->GetTransform();
        const int index = static_cast<int>(m_AssociatedElementsArray.size());
        indices[slot] = static_cast<float>(index);

        AssociatedElementsDataStruct link;
        // Index among all elements: if the group starts at 12 and the neighbour is its member 3,
        // this is 15. The neighbour's record need not exist yet, as its place is already fixed.
        link.m_nElementIndex = first + static_cast<int>(found - members.begin());
        link.m_AssociatedElementDistance = glm::distance(own.position(), other.position());
        const Vec3 inLinked = other.inverseTransformPoint(own.position());
        link.m_ElementLocalPosInAssociated = GpuFloat3::of(inLinked);
        link.m_AssociatedLocalPosInElement = GpuFloat3::of(own.inverseTransformPoint(other.position()));
        // A neighbour of strictly lower depth is the parent; at equal depth neither is. If several
        // qualify, the last slot wins.
        if (linked->m_fDeepthPos < element.m_fDeepthPos) {
            record.m_MainAssociatedElementIndex = index;
            // One reference direction, derived from the element's offset in the parent's frame, is
            // stored twice: as the parent sees it and, by way of world space, as the element sees
            // it. Both describe the same direction in the set-up pose, so a later difference
            // between them shows how far the element has turned against its parent.
            const Vec3 across = host::normalized(MathTools::CalculateVerticalDirection(inLinked));
            link.m_ElementRoteInAssociated = GpuFloat3::of(across);
            link.m_ElementRote = GpuFloat3::of(
                host::normalized(own.inverseTransformDirection(host::normalized(other.transformDirection(across)))));
        }
        m_AssociatedElementsArray.push_back(link);
    }
    record.m_AssociatedElementIndex = {indices[0], indices[1], indices[2], indices[3]};
}

// A body listed in several data sets is taken once; otherwise it would push the cloth once per
// listing in every sub-step.
void System::InitRigidbodyData() {
    std::vector<Ref<KVPFabricRigidbody>> distinct;
    for (const Ref<BoneFabricDataSet>& dataSet : m_BoneFabricDataSetList)
        for (const Ref<KVPFabricRigidbody>& body : dataSet->m_FabricRigidbodyList)
            if (body && std::ranges::find(distinct, body) == distinct.end()) distinct.push_back(body);
    InitRigidbodyData(distinct, m_FabricRigidbodyList_Runtime);
}

// Keeps the bodies whose Init succeeds, in their given order. The two vectors must be different
// objects, because the result is cleared before the input is read.
void System::InitRigidbodyData(const std::vector<Ref<KVPFabricRigidbody>>& bodies,
                               std::vector<Ref<KVPFabricRigidbody>>& prepared) {
    prepared.clear();
    for (const Ref<KVPFabricRigidbody>& body : bodies) {
        if (body &&
            body->Init(m_pComputeShader, m_nKernelHandle_Pass1, m_nKernelHandle_Pass2, IsOnHighPerformancePlatform()))
            prepared.push_back(body);
    }
}

// Collects collision bodies near the character afresh on each call, so one that has moved out of
// range drops out by itself. A layer mask of 0 turns the search off and leaves the extra list
// empty.
bool System::CheckExtraRigidbody() {
    m_FabricRigidbodyList_Runtime_Extra.clear();
    if (m_nExtraRigidbodyLayerMask == 0) return false;
    host::physics::overlapSphere(transform().position(), m_fExtraRigidbodyDistance, m_nExtraRigidbodyLayerMask,
                                 m_FoundColliders);
    m_FoundBodies.clear();
    for (const Ref<host::physics::Collider>& collider : m_FoundColliders) {
        const Ref<KVPFabricRigidbody> body = collider->sceneObject().getComponent<KVPFabricRigidbody>();
        // One body may own several colliders and be found through each of them, but should collide
        // once.
        if (body && std::ranges::find(m_FoundBodies, body) == m_FoundBodies.end()) m_FoundBodies.push_back(body);
    }
    InitRigidbodyData(m_FoundBodies, m_FabricRigidbodyList_Runtime_Extra);
    return !m_FabricRigidbodyList_Runtime_Extra.empty();
}

// Replaces the contents of records with one entry per body in the same order. Bodies are used
// without a check, so the list must hold no null.
int System::UpdateRigidbodyData(std::vector<RigidbodyDataToGPUStruct>& records,
                                const std::vector<Ref<KVPFabricRigidbody>>& bodies) const {
    records.clear();
    for (const Ref<KVPFabricRigidbody>& body : bodies) records.push_back(body->GetRigidbodyDataToGPUData());
    return static_cast<int>(bodies.size());
}

// The frame.

void System::onLateUpdate() {
    if (!m_bInitOK || !updateRunState()) return;
    updateForceField();
    updateGroups();
    // Advanced after updateGroups, which recognises the first frame by a total of exactly zero.
    m_fTotalRunTime += host::clock().smoothDeltaTime();
    // For the first 0.1 s no kernel runs. The groups follow their bones and the elements copy the
    // pose of theirs, so the simulation does not start from a pose that is still settling.
    if (m_fTotalRunTime < 0.1f) {
        UpdateBeforeInit();
        return;
    }
    CheckExtraRigidbody();
    updateStaticReferences();
    runSubSteps();
    // Synchronize has the new poses ready for writeBones below. With Asynchronous they arrive
    // later, so the bones are given the latest records that have come in.
    switch (m_nGetDataBackTypeEnum) {
        case GetDataBackTypeEnum::Synchronize: SyncGetBackData(); break;
        case GetDataBackTypeEnum::Asynchronous: startRoutine(AsyncGetBackData()); break;
        default: break;
    }
    writeBones();
}

// Returns whether the frame should be simulated. Stopping needs a stop type and a main camera;
// without either, running cloth keeps running and stopped cloth stays stopped.
bool System::updateRunState() {
    const Ref<host::gfx::Camera> camera = host::gfx::Camera::main();
    const bool stopping = m_nFabricStopType != FabricStopTypeEnum::None && camera;
    const Vec3 offset = stopping ? camera->transform().position() - transform().position() : Vec3();
    // Compares squares to avoid a root: a stop distance of 10 is reached once the squared offset
    // is 100.
    const bool far = stopping && glm::dot(offset, offset) >= m_fFabricStopDistance * m_fFabricStopDistance;
    switch (m_nRunSate) {
        case RunSateEnum::Stopped:
            // The restart only prepares the records. This frame still returns false, and
            // simulation resumes with the next one.
            if (stopping && !far) {
                m_nRunSate = RunSateEnum::NormalRunning;
                RestartFabric();
            }
            return false;
        // Only the blend time advances here, whatever the camera does: a blend once begun runs to
        // its end, and DoFabricStop sets Stopped when it gets there. The clamp makes the ratio
        // finish at exactly 1.
        case RunSateEnum::InStopping:
            m_fFabricStopChangeTime_Runtime =
                std::min(m_fFabricStopChangeTime_Runtime + host::clock().deltaTime(), m_fFabricStopChangeTime);
            return true;
        case RunSateEnum::NormalRunning:
            if (far) {
                m_fFabricStopChangeTime_Runtime = 0;
                m_nRunSate = RunSateEnum::InStopping;
            }
            return true;
    }
    return true;
}

// The record is refreshed only when a field is found and the strength is above 0. Buffer and
// strength are handed over in either case, so the spring kernel has its binding in every frame.
void System::updateForceField() {
    const Ref<ForceField> field = KVPForceFieldManager::GetForceFieldByPos(transform().position());
    if (field && m_fOnForceFieldValue > 0) m_ForceFieldDataArray[0] = field->DataToGPU();
    m_Buffers.forceField->upload(m_ForceFieldDataArray);
    m_pComputeShader->bindings(m_nKernelHandle_RunSpring).setBuffer(uniforms().forceField, m_Buffers.forceField);
    m_pComputeShader->setFloat(uniforms().onForceFieldValue, m_fOnForceFieldValue);
}

void System::updateGroups() {
    const bool fresh = m_fTotalRunTime == 0 || m_bRestart;
    for (std::size_t i = 0; i < m_AllFabricGroupList.size(); ++i) {
        const Ref<BoneFabricGroup>& group = m_AllFabricGroupList[i];
        // Groups can be destroyed after set-up. Their slot stays, as element records refer to
        // groups by index.
        if (!group) continue;
        group->DoUpdate();
        advance(m_GroupDataArray[i], group->GetTransform(), fresh);
    }
}

void System::updateStaticReferences() {
    // The first call comes after the warm-up, when the total time is no longer zero, so a flag of
    // its own has to mark the still empty records as fresh.
    const bool fresh = m_bRestart || m_fTotalRunTime == 0 || !m_bStaticReferencesFilled;
    for (std::size_t i = 0; i < m_StaticElementList.size(); ++i) {
        const Ref<Element>& element = m_StaticElementList[i];
        if (!element) continue;
        const Ref<host::Transform>& reference = element->m_pBoneRef ? element->m_pBoneRef : element->BoneRef_Temp();
        if (reference) advance(m_StaticElementArray[i], *reference, fresh);
    }
    m_bStaticReferencesFilled = true;
}

// Chooses the number and length of sub-steps, then runs spring, collisions and position fix for
// each. With no complementary mode there is one step of the constant length m_fConstDetaTime.
void System::runSubSteps() {
    int count = 1;
    float step = m_fConstDetaTime;
    const float frame = host::clock().smoothDeltaTime();
    switch (m_nComplementaryFrameType) {
        case ComplementaryFrameTypeEnum::ByTime:
            // Fixed steps with carry-over: at a target of 100 a step is 0.01 s, so 0.035 s of
            // gathered time gives 3 steps and leaves 0.005 s for the next frame. With one step or
            // less due, exactly one runs and the gathered time is dropped, so fast frames do not
            // save up for a later burst.
            step = 1.0f / static_cast<float>(m_nComplementaryFrameTarget);
            m_nComplementaryFrameTime += frame;
            count = base::saturate<int>(m_nComplementaryFrameTime / step);
            if (count <= 1) {
                count = 1;
                m_nComplementaryFrameTime = 0;
            } else {
                m_nComplementaryFrameTime -= static_cast<float>(count) * step;
            }
            break;
        case ComplementaryFrameTypeEnum::ByNumbers:
            // The count is of extra steps, so 0 still runs one. The frame time is clamped before
            // it is split: 0.05 s with one extra step becomes 0.02 / 2 = 0.01 s each, which keeps
            // a long hitch from giving the springs an oversized step.
            count = m_nComplementaryFrameCount + 1;
            step = std::clamp(frame, 0.0001f, 0.02f) / static_cast<float>(count);
            break;
        default: break;
    }
    // Counted down once per frame, not per sub-step. It starts at 0.5 after set-up or a restart,
    // runs on below zero and reaches the kernels in the y of m_Time.
    m_fPreventPenetrationTime -= host::clock().deltaTime();

    const Uniforms& ids = uniforms();
    host::gfx::ComputeShader& shader = *m_pComputeShader;
    const int elements = static_cast<int>(m_ElementDataArray.size());
    const int groups = groupCount(elements, static_cast<int>(m_fDispatch_RunSpring));
    for (int k = 1; k <= count; ++k) {
        // k runs from 1 to count, so the kernel sees x equal to y in the last sub-step.
        shader.setVector(ids.oneFrameLoopCount, Vec4(static_cast<float>(k), static_cast<float>(count), 0, 0));
        m_Buffers.statics->upload(m_StaticElementArray);
        m_Buffers.groups->upload(m_GroupDataArray);
        shader.setVector(ids.time, Vec4(step, m_fPreventPenetrationTime, host::clock().time(), 0));
        shader.setVector(ids.gravity, Vec4(host::physics::gravity(), 0));
        host::gfx::PropertyBlock& spring = shader.bindings(m_nKernelHandle_RunSpring);
        spring.setBuffer(ids.statics, m_Buffers.statics);
        spring.setBuffer(ids.groups, m_Buffers.groups);
        shader.dispatch(m_nKernelHandle_RunSpring, groups, 1, 1);
        shader.setInt(ids.elementCount, elements);
        // Collisions work on the positions that the spring pass has just written, and the fix pass
        // must follow all of them, because it applies their outcome and fills the read-back
        // buffer.
        for (const Ref<KVPFabricRigidbody>& body : m_FabricRigidbodyList_Runtime)
            if (body) DoCollisionWithRigidbody(*body);
        for (const Ref<KVPFabricRigidbody>& body : m_FabricRigidbodyList_Runtime_Extra)
            if (body) DoCollisionWithRigidbody(*body);
        shader.dispatch(m_nKernelHandle_CollisionFixPos, groups, 1, 1);
    }
}

void System::DoCollisionWithRigidbody(KVPFabricRigidbody& body) {
    // A body destroyed since set-up has given its buffers back.
    if (!body.GetVerticesBuffer() || !body.GetNormalsBuffer() || !body.GetTrianglesBuffer()) return;
    const Uniforms& ids = uniforms();
    const int triangles = body.RigidTrianglesCount();
    // All bodies share this one-record buffer, so it must be filled right before the body's own
    // dispatch.
    m_RigidbodyDataArray[0] = body.GetRigidbodyDataToGPUData();
    m_Buffers.rigidbody->upload(m_RigidbodyDataArray);

    host::gfx::ComputeShader& shader = *m_pComputeShader;
    shader.setInt(ids.trianglesCount, triangles);
    host::gfx::PropertyBlock& collision = shader.bindings(m_nKernelHandle_DoCollision);
    collision.setBuffer(ids.rigidbody, m_Buffers.rigidbody);
    collision.setBuffer(ids.rigidbodyVertices, body.GetVerticesBuffer());
    collision.setBuffer(ids.rigidbodyNormals, body.GetNormalsBuffer());
    collision.setBuffer(ids.rigidbodyTriangles, body.GetTrianglesBuffer());
    shader.disableKeyword(ids.extraRigidbody);
    const int elements = static_cast<int>(m_ElementDataArray.size());
    // Spreads triangles along x and elements along y, so each element meets each triangle. 1500
    // triangles and 80 elements make 2 by 80 groups at 1024 triangles per group, and 3 by 80 at
    // 512.
    shader.dispatch(m_nKernelHandle_DoCollision, groupCount(triangles, static_cast<int>(m_fDispatch_DoCollision.x)),
                    groupCount(elements, static_cast<int>(m_fDispatch_DoCollision.y)), 1);
}

void System::SyncGetBackData() {
    m_Buffers.readBack->read(m_DataBackToCUP);
    m_bDataFromGPUOK = true;
}

// Each call holds its own request, so several may be under way at once. The records are replaced
// whole and only when the reply arrives.
host::Routine System::AsyncGetBackData() {
    const std::shared_ptr<host::gfx::ReadBack> request = m_Buffers.readBack->readAsync();
    co_yield request;
    // A failed request keeps the records that came before.
    if (!request->failed && request->bytes.size() >= m_DataBackToCUP.size() * sizeof(DataBackToCUPStruct)) {
        m_DataBackToCUP = request->as<DataBackToCUPStruct>();
        m_bDataFromGPUOK = true;
    }
    co_yield host::nextFrame;
}

void System::writeBones() {
    // Until the first read-back the records are zeros, so the elements go on following their bones
    // instead.
    if (!m_bDataFromGPUOK) {
        UpdateBeforeInit();
        return;
    }
    // Cleared after updateGroups and updateStaticReferences have used it in this frame, so both
    // take the restart as a fresh start.
    m_bRestart = false;
    for (std::size_t j = 0; j < m_IncludeBoneElementsList.size() && j < m_DataBackToCUP.size(); ++j) {
        const Ref<Element>& element = m_IncludeBoneElementsList[j];
        if (!element || isStatic(*element) || !element->m_pBoneRef) continue;
        const DataBackToCUPStruct& pose = m_DataBackToCUP[j];
        // Tests for NormalRunning rather than InStopping on purpose of order: DoFabricStop may set
        // Stopped at the first element, and the rest of this loop must still receive their final
        // blend.
        if (m_nRunSate == RunSateEnum::NormalRunning)
            placeBone(*element->m_pBoneRef, pose.m_Position.vec(), pose.m_RoteQuat.quat());
        else
            DoFabricStop(*element, pose.m_Position.vec(), pose.m_RoteQuat.quat(), m_fFabricStopChangeTime_Runtime);
    }
}

// Works the opposite way to writeBones: the element's own transform takes the pose of its bone,
// and the bone is left alone. Static elements with a bone are included.
void System::UpdateBeforeInit() {
    for (const Ref<Element>& element : m_IncludeBoneElementsList) {
        if (!element || !element->m_pBoneRef) continue;
        element->GetTransform().setPosition(element->m_pBoneRef->position());
        element->GetTransform().setRotation(element->m_pBoneRef->rotation());
    }
}

// Blends one bone from the simulated pose to its resting one; fTime is the time since the blend
// began. At 0.5 s of a 2 s blend s is 0.25, so three quarters of the simulated position remain.
void System::DoFabricStop(Element& element, const Vec3& newPos, const Quat& newRote, float fTime) {
    const Ref<host::Transform>& bone = element.m_pBoneRef;
    if (!bone) return;
    // A blend of no length is over at once.
    const float s = m_fFabricStopChangeTime > 0 ? fTime / m_fFabricStopChangeTime : 1;
    switch (m_nFabricStopType) {
        case FabricStopTypeEnum::None:
        case FabricStopTypeEnum::BackStartPos:
            // The start pose is worked out under the element's parent as it stands now, so the
            // target moves along with the character.
            placeBone(*bone, newPos * (1 - s) + element.StartWorldPos() * s,
                      host::nlerpClamped(newRote, element.StartWorldRote(), s));
            break;
        case FabricStopTypeEnum::RunAnimation:
            // The target is the pose the bone has at this moment, so the animation must have
            // written it earlier in the frame; otherwise the blend would feed on its own last
            // result.
            placeBone(*bone, newPos * (1 - s) + bone->position() * s, host::nlerpClamped(newRote, bone->rotation(), s));
            break;
        default: break;
    }
    if (s >= 1) m_nRunSate = RunSateEnum::Stopped;
}

// No more frames will come to carry a blend, so each bone gets the full blend time and lands on
// its resting pose at once. DoFabricStop leaves the state at Stopped.
void System::onDisable() {
    if (!m_bInitOK) return;
    m_nRunSate = RunSateEnum::InStopping;
    for (std::size_t j = 0; j < m_IncludeBoneElementsList.size() && j < m_DataBackToCUP.size(); ++j) {
        const Ref<Element>& element = m_IncludeBoneElementsList[j];
        if (!element || isStatic(*element) || !element->m_pBoneRef) continue;
        const DataBackToCUPStruct& pose = m_DataBackToCUP[j];
        DoFabricStop(*element, pose.m_Position.vec(), pose.m_RoteQuat.quat(), m_fFabricStopChangeTime);
    }
}

// Does nothing before Init has succeeded, since there are no buffers to restart yet.
void System::onEnable() {
    if (!m_bInitOK) return;
    m_nRunSate = RunSateEnum::NormalRunning;
    RestartFabric();
}

// Puts the elements back into a resting pose and uploads all records. The kernels' results never
// return to m_ElementDataArray, so velocities and collision data go back to their set-up values as
// well.
void System::RestartFabric() {
    for (std::size_t i = 0; i < m_ElementDataArray.size() && i < m_AllFabricElementList_Runtime.size(); ++i) {
        const Ref<Element>& element = m_AllFabricElementList_Runtime[i];
        if (!element) continue;
        ElementDataStruct& record = m_ElementDataArray[i];
        host::Transform& own = element->GetTransform();
        switch (m_nFabricStopType) {
            case FabricStopTypeEnum::BackStartPos:
                record.m_Position = GpuFloat3::of(element->StartWorldPos());
                record.m_RoteQuat = GpuFloat4::of(element->StartWorldRote());
                record.m_ScaleValue = GpuFloat3::of(own.worldScale());
                break;
            case FabricStopTypeEnum::RunAnimation:
                record.m_Position = GpuFloat3::of(own.position());
                record.m_RoteQuat = GpuFloat4::of(own.rotation());
                record.m_ScaleValue = GpuFloat3::of(own.worldScale());
                break;
            default: break;
        }
        // Without this, the gap between the old and the new position would be read as speed, and
        // the cloth would shoot off on its first step.
        record.m_Position_Last = record.m_Position;
    }
    m_Buffers.elements->upload(m_ElementDataArray);
    // Set as in Init, so a restart gets the same half second as a first start.
    m_fPreventPenetrationTime = 0.5f;
    m_bRestart = true;
}

void describe(base::TypeBuilder<System::GetDataBackTypeEnum>& type) {
    OVIX_VALUES(type, System::GetDataBackTypeEnum, Asynchronous, Synchronize, Max);
}

void describe(base::TypeBuilder<System::FabricStopTypeEnum>& type) {
    OVIX_VALUES(type, System::FabricStopTypeEnum, None, RunAnimation, BackStartPos, Max);
}

void describe(base::TypeBuilder<System::ComplementaryFrameTypeEnum>& type) {
    OVIX_VALUES(type, System::ComplementaryFrameTypeEnum, None, ByNumbers, ByTime, Max);
}

// Only the fields listed here are registered for this type, on top of those of KVPFabric.
// m_fElementContractionDir, which Init also sends to the shader, is not among them.
void System::describe(base::TypeBuilder<System>& type) {
    type.extends<KVPFabric>();
    OVIX_FIELDS(type, System, m_BoneFabricDataSetList, m_fPreventPenetration, m_fHighspeedStretchFix,
                m_fOnForceFieldValue, m_nGetDataBackTypeEnum, m_nComplementaryFrameType, m_nComplementaryFrameCount,
                m_nComplementaryFrameTarget, m_nFabricStopType, m_fFabricStopDistance, m_fFabricStopChangeTime,
                m_nExtraRigidbodyLayerMask, m_fExtraRigidbodyDistance);
}

}  // namespace ovix::render
