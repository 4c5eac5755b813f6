/*
 * Simulates each chest bone as a damped spring that pulls an end point towards its rest position.
 * `Init` makes the proxies, records the rest poses and picks the default preset. Each late update
 * then runs two half steps per chest: `DoElasticity` moves and limits the end point, and
 * `BoneTrans` turns the proxy towards it and copies the result to the bone. End points live in
 * world space and rest poses in the parent's frame, which is why bones lag when the character
 * moves. Nodes are run in list order, since a child reads its parent's proxy.
 */
#include "render/character/actor_chest_behavior.h"

#include <ranges>

#include "base/type_builder.h"
#include "common/text/xml_element.h"
#include "host/app/application.h"
#include "host/app/clock.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Transform;
using host::Vec3;
using Direction = ActorChestBehavior::DirectionEnum;
using Node = ActorChestBehavior::ChestNodeData;
namespace axis = host::axis;

/// In the bone's own frame.
struct BoneAxes {
    Vec3 along;
    Vec3 limitU;
    Vec3 limitV;
};

// The inverse directions flip `along` only; `limitSwing` takes absolute values, so the limit axes
// need no sign.
BoneAxes axesOf(Direction direction) {
    switch (direction) {
        case Direction::XAxis: return {axis::right, axis::right, axis::up};
        case Direction::InvXAxis: return {axis::left, axis::right, axis::up};
        case Direction::YAxis: return {axis::up, axis::forward, axis::up};
        case Direction::InvYAxis: return {axis::down, axis::forward, axis::up};
        case Direction::ZAxis: return {axis::forward, axis::right, axis::forward};
        default: return {axis::back, axis::right, axis::forward};
    }
}

void copyLocalPose(const Transform& from, Transform& to) {
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
}

// The proxy shares the bone's parent, so local poses can be copied either way unchanged. The pose
// is copied after parenting because local values count from the parent.
Ref<Transform> makeProxy(const Transform& bone) {
    Transform& proxy = host::SceneObject::create(bone.name() + "_Proxy")->transform();
    proxy.setParent(bone.parent());
    copyLocalPose(bone, proxy);
    return &proxy;
}

template <class T>
void addUnique(base::TextMap<T>& map, const std::string& name, T value) {
    if (!map.try_emplace(name, std::move(value)).second) throw base::ArgumentError("\"" + name + "\" is listed twice");
}

auto childrenTagged(const common::XmlElement& element, std::string_view tag) {
    return element.children | std::views::filter([tag](const auto& child) { return child->tag == tag; });
}

std::string requiredAttribute(const common::XmlElement& element, const std::string& name) {
    const std::string* value = element.attributes.find(name);
    if (!value) throw base::FormatError("A chest catalogue entry lacks its " + name);
    return *value;
}

/// Puts an end point that has swung too far from `rest` back on the limit cone.
void limitSwing(Node& node, const Vec3& rest) {
    const Transform& proxy = *node.m_pRunTimeBoneNodeTrans;
    const Vec3 swung = node.m_vecEndPoint - proxy.position();
    const Vec3 resting = rest - proxy.position();
    // The heading is seen in the proxy's frame, as the last half step turned it. For a bone along
    // X with limits 30 and 45, a heading of (1, 0, 0) allows 30 degrees and (0.8, 0.6, 0) allows
    // 24 + 27 = 51.
    const Vec3 heading = proxy.inverseTransformDirection(host::normalized(swung));
    const BoneAxes axes = axesOf(node.m_nDirectionEnum);
    const float allowed = node.m_fMaxWaveAngle_U * std::abs(glm::dot(heading, axes.limitU)) +
                          node.m_fMaxWaveAngle_V * std::abs(glm::dot(heading, axes.limitV));
    // A swing of 60 degrees with 51 allowed is turned back by 9. The order of the cross product
    // makes the turn go towards rest, and a rotation keeps the distance from the proxy.
    const float excess = host::angle(swung, resting) - allowed;
    if (excess > 0)
        node.m_vecEndPoint =
            proxy.position() + host::angleAxis(excess, host::normalized(glm::cross(swung, resting))) * swung;
}

}  // namespace

void ActorChestBehavior::Init() {
    for (ChestData& chest : m_ChestDataList) InitListData(chest.m_ChestNodeDataList);
    // Keeps the first frame from counting earlier movement.
    m_vecActorLastPos = m_pDirection->position();
    LoadRunBoneAnimDataXML();
    // Set last, so that a throw above leaves `onLateUpdate` idle.
    m_bInitOK = true;
}

void ActorChestBehavior::InitListData(std::vector<Node>& list) const {
    for (Node& node : list) {
        // The proxy comes first, because the end point and the direction below are read from it.
        node.m_pRunTimeBoneNodeTrans = makeProxy(*node.m_pBoneNode);
        ReInitEndPointForEditor(node);
        node.m_vecBeginDir = node.m_pBoneNode->parent()->inverseTransformDirection(GetBoneDirection(node));
        node.m_BeginQuaternion = node.m_pRunTimeBoneNodeTrans->localRotation();
        node.m_ChestNodePhysicsValueMap.clear();
        for (std::size_t i = 0; i < node.m_ChestNodePhysicsValueList.size(); ++i)
            addUnique(node.m_ChestNodePhysicsValueMap, node.m_ChestNodePhysicsValueList[i].m_strName, i);
    }
    // A second pass, because a parent is found by its proxy and all proxies must exist by then. If
    // bones A and its child B are both listed, B hangs from A's proxy and its rest point follows
    // A's simulated pose.
    for (Node& node : list) {
        const Ref<Transform> parent = node.m_pBoneNode->parent();
        const auto simulated =
            std::ranges::find_if(list, [&](const Node& other) { return other.m_pBoneNode == parent; });
        node.m_pRunTimeParentNode = simulated == list.end() ? parent : simulated->m_pRunTimeBoneNodeTrans;
    }
    ChangePhysicsID_Inter(m_strDefaultPhysics, list);
}

// Needs the proxy. With the proxy at (0, 1, 0), a direction of (0, 0, 1) and a length of 0.1, the
// end point is (0, 1, 0.1). It is also kept in the parent's frame, so that the rest point moves
// with the parent.
void ActorChestBehavior::ReInitEndPointForEditor(Node& pData) {
    const Transform& proxy = *pData.m_pRunTimeBoneNodeTrans;
    pData.m_vecVelocity = Vec3();
    pData.m_vecEndPoint = proxy.position() + GetBoneDirection(pData) * pData.m_fNodeLength;
    pData.m_vecEndPoint_Begin_Local = proxy.parent()->inverseTransformPoint(pData.m_vecEndPoint);
}

// In world space: from the proxy while playing, otherwise from the bone, or zero for a node that
// has none.
Vec3 ActorChestBehavior::GetBoneDirection(const Node& pData) {
    const Vec3 along = axesOf(pData.m_nDirectionEnum).along;
    if (host::application().isPlaying) return pData.m_pRunTimeBoneNodeTrans->transformDirection(along);
    return pData.m_pBoneNode ? pData.m_pBoneNode->transformDirection(along) : Vec3();
}

void ActorChestBehavior::LoadRunBoneAnimDataXML() {
    if (!m_ChestRunBoneAnimXML) return;
    // Cleared before parsing, so a catalogue that throws leaves the map empty or partly filled.
    m_RunBoneAnimDataMap.clear();
    const auto root = common::XmlElement::parse(m_ChestRunBoneAnimXML->text());
    if (root->tag != "Root") throw base::FormatError("The chest catalogue has no Root element");
    for (const auto& animation : childrenTagged(*root, "RunBoneAnim")) {
        // Animation "Run" with chest "Left" gets the key "Run_Left", so a chest name may recur
        // under other animations.
        const std::string prefix = requiredAttribute(*animation, "Name") + "_";
        for (const auto& chest : childrenTagged(*animation, "Chest")) {
            const std::string key = prefix + requiredAttribute(*chest, "Name");
            // There is one run type, "AllFrame", and every other text reads as it too.
            requiredAttribute(*chest, "RunType");
            addUnique(m_RunBoneAnimDataMap, key, {key, RunType::AllFrame});
        }
    }
}

float ActorChestBehavior::RunBoneAnimPrecent(const RunBoneAnimData* pData, float /*fAnimTime*/) {
    return pData && pData->m_nRunType == RunType::AllFrame ? 1 : 0;
}

// Several calls for one chest in a frame add up. A name that fits no chest has no effect and is
// cleared with the rest.
void ActorChestBehavior::AddExtraForce(std::string_view strChestName, const Vec3& vecExtraForce) {
    m_ExtraForce[strChestName] += vecExtraForce;
}

void ActorChestBehavior::ChangePhysicsID(std::string_view strName) {
    for (ChestData& chest : m_ChestDataList) ChangePhysicsID_Inter(strName, chest.m_ChestNodeDataList);
}

void ActorChestBehavior::ChangePhysicsID_Inter(std::string_view strName, std::vector<Node>& list) {
    for (Node& node : list) {
        const auto preset = node.m_ChestNodePhysicsValueMap.find(strName);
        if (preset == node.m_ChestNodePhysicsValueMap.end()) {
            node.m_pCurrentPhysics.reset();
            return;
        }
        node.m_pCurrentPhysics = preset->second;
    }
}

void ActorChestBehavior::onLateUpdate() {
    if (!m_bInitOK) return;
    // One fixed step a frame, however long the frame took: the presets are tuned to that.
    const float seconds = host::clock().fixedDeltaTime * 0.5f;
    const host::Quat facing = m_pDirection->rotation();
    for (ChestData& chest : m_ChestDataList) {
        // Only the first half step carries the end points, or the frame's movement would count
        // twice. With a `fixedDeltaTime` of 0.02 each half step lasts 0.01 seconds.
        RunList({seconds, carriedDistance(chest), facing}, chest.m_ChestNodeDataList);
        RunList({seconds, Vec3(), facing}, chest.m_ChestNodeDataList);
    }
    // Cleared only after the loop, as each chest looks up its own entry there.
    m_ExtraForce.clear();
    m_vecActorLastPos = m_pDirection->position();
}

Vec3 ActorChestBehavior::carriedDistance(const ChestData& chest) const {
    Vec3 moved = m_pDirection->position() - m_vecActorLastPos;
    if (const Vec3* extra = m_ExtraForce.find(chest.m_strName)) moved += *extra;
    const Vec3 local = m_pDirection->inverseTransformDirection(moved);
    const float forwardFactor = local.z > 0 ? chest.m_fCancellation_Z : chest.m_fCancellation_InvZ;
    return m_pDirection->transformDirection(local *
                                            Vec3(chest.m_fCancellation_X, chest.m_fCancellation_Y, forwardFactor));
}

void ActorChestBehavior::RunList(const HalfStep& step, std::vector<Node>& list) {
    for (Node& node : list) RunNode(step, node);
}

void ActorChestBehavior::RunNode(const HalfStep& step, Node& pData) {
    // Neither proxy nor bone is written, so the animated pose stands.
    if (!pData.m_pCurrentPhysics) return;
    DoElasticity(step, pData);
    BoneTrans(pData);
}

void ActorChestBehavior::DoElasticity(const HalfStep& step, Node& pData) {
    const ChestNodePhysicsValue& preset = base::at(pData.m_ChestNodePhysicsValueList, *pData.m_pCurrentPhysics);
    pData.m_vecEndPoint += step.carried;

    const Vec3 rest = pData.m_pRunTimeParentNode->transformPoint(pData.m_vecEndPoint_Begin_Local);
    const Vec3 stretch = (rest - pData.m_vecEndPoint) * preset.m_fValue_EC;
    // The stiffness is applied before the exponent: a distance of 0.2 with stiffness 0.5 and
    // exponent 2 gives 0.1 squared, or 0.01. The virtual force is turned from the character's axes
    // into world space.
    const Vec3 force = host::normalized(stretch) * std::pow(glm::length(stretch), preset.m_fMultiple_EC) +
                       step.facing * preset.n_vecVirtualForce;
    // The velocity is updated first and the new one moves the end point. Damping takes in this
    // step's push too: 0.3 keeps 0.7 in a half step, and 0.49 of the old velocity over a frame.
    pData.m_vecVelocity = (pData.m_vecVelocity + force * step.seconds / preset.m_fMass) * (1 - preset.m_fDump);
    pData.m_vecEndPoint += pData.m_vecVelocity * step.seconds;
    // A preset without mass, or with values that overflow, would leave NaN in the node for good: it rests instead.
    if (!host::isFinite(pData.m_vecVelocity) || !host::isFinite(pData.m_vecEndPoint)) {
        pData.m_vecVelocity = Vec3(0);
        pData.m_vecEndPoint = rest;
    }
    // Moves the end point only; the velocity goes into the next half step unchanged.
    limitSwing(pData, rest);
}

void ActorChestBehavior::BoneTrans(const Node& pData) {
    Transform& proxy = *pData.m_pRunTimeBoneNodeTrans;
    const Vec3 direction =
        proxy.parent()->inverseTransformDirection(host::normalized(pData.m_vecEndPoint - proxy.position()));
    // Turned from the recorded rest rotation and not from the last one, so errors do not pile up.
    // Both directions are in the parent's frame, and an end point at rest gives back the rest
    // rotation.
    proxy.setLocalRotation(host::fromToRotation(pData.m_vecBeginDir, direction) * pData.m_BeginQuaternion);
    // Position and scale are copied too. The simulation only turns the proxy, so the bone returns
    // to the local position and scale it had at `Init`.
    copyLocalPose(proxy, *pData.m_pBoneNode);
}

void describe(base::TypeBuilder<Direction>& type) {
    OVIX_VALUES(type, Direction, XAxis, YAxis, ZAxis, InvXAxis, InvYAxis, InvZAxis);
}

void ActorChestBehavior::ChestNodePhysicsValue::describe(base::TypeBuilder<ChestNodePhysicsValue>& type) {
    OVIX_FIELDS(type, ChestNodePhysicsValue, m_strName, m_fMass, m_fValue_EC, m_fMultiple_EC, m_fDump,
                n_vecVirtualForce);
}

// The fields that `Init` works out are left out.
void Node::describe(base::TypeBuilder<Node>& type) {
    OVIX_FIELDS(type, Node, m_pBoneNode, m_nDirectionEnum, m_fNodeLength, m_fMaxWaveAngle_U, m_fMaxWaveAngle_V,
                m_ChestNodePhysicsValueList, m_fCancellation_X, m_fCancellation_Y, m_fCancellation_Z);
}

void ActorChestBehavior::ChestData::describe(base::TypeBuilder<ChestData>& type) {
    OVIX_FIELDS(type, ChestData, m_strName, m_ChestNodeDataList, m_fCancellation_X, m_fCancellation_Y,
                m_fCancellation_Z, m_fCancellation_InvZ);
}

void ActorChestBehavior::describe(base::TypeBuilder<ActorChestBehavior>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ActorChestBehavior, m_pDirection, m_ChestRunBoneAnimXML, m_strDefaultPhysics, m_ChestDataList);
}

}  // namespace ovix::render
