#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "host/assets/asset.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// Adds spring motion to a character's chest bones, late in each frame, on top of the animation.
///
/// Each bone gets a proxy beside it that carries the simulated pose, and copies that pose after every step. The springs
/// answer to the character's movement, to extra forces and to the constant force of their preset. Main thread.
class ActorChestBehavior final : public host::Behaviour {
public:
    /// The local axis that points along a bone.
    enum class DirectionEnum { XAxis, YAxis, ZAxis, InvXAxis, InvYAxis, InvZAxis };
    enum class RunType { AllFrame };

    /// A named preset.
    struct ChestNodePhysicsValue {
        std::string m_strName;
        float m_fMass = 1;
        float m_fValue_EC = 0.5f;      ///< Stiffness.
        float m_fMultiple_EC = 1;      ///< Exponent of the stretch.
        float m_fDump = 0.3f;          ///< The share of the velocity that each half step takes away.
        host::Vec3 n_vecVirtualForce;  ///< Constant, along the axes of `m_pDirection`.

        static void describe(base::TypeBuilder<ChestNodePhysicsValue>& type);
    };

    /// One simulated bone.
    struct ChestNodeData {
        host::Ref<host::Transform> m_pBoneNode;
        DirectionEnum m_nDirectionEnum = DirectionEnum::XAxis;
        float m_fNodeLength = 0.1f;    ///< In world units.
        float m_fMaxWaveAngle_U = 30;  ///< Degrees. The swing limit is a blend of these two.
        float m_fMaxWaveAngle_V = 45;
        std::vector<ChestNodePhysicsValue> m_ChestNodePhysicsValueList;

        // Set by `Init`. Presets go by their place in the list, so that an edited one takes effect at once.
        base::TextMap<std::size_t> m_ChestNodePhysicsValueMap;
        host::Ref<host::Transform> m_pRunTimeBoneNodeTrans;  ///< The proxy.
        host::Ref<host::Transform> m_pRunTimeParentNode;     ///< The bone's parent, or that one's proxy if it has one.
        std::optional<std::size_t> m_pCurrentPhysics;        ///< Without one the bone is left to the animation.
        host::Vec3 m_vecVelocity;
        host::Vec3 m_vecEndPoint;  ///< In world space.
        // The rest pose, in the frame of the proxy's parent.
        host::Vec3 m_vecEndPoint_Begin_Local;
        host::Vec3 m_vecBeginDir;
        host::Quat m_BeginQuaternion;

        // Stored only: the chest's factors apply.
        float m_fCancellation_X = 0;
        float m_fCancellation_Y = 0;
        float m_fCancellation_Z = 0;

        static void describe(base::TypeBuilder<ChestNodeData>& type);
    };

    struct ChestData {
        std::string m_strName = "New Data";
        std::vector<ChestNodeData> m_ChestNodeDataList;  ///< In order of simulation, so parents come first.
        // How much of the character's movement along each of its axes carries the end points with it: 1 shows no lag.
        float m_fCancellation_X = 0;
        float m_fCancellation_Y = 0;
        float m_fCancellation_Z = 0;
        float m_fCancellation_InvZ = 0;  ///< Moving backwards.

        static void describe(base::TypeBuilder<ChestData>& type);
    };

    /// A catalogue entry: an animation that drives a chest.
    struct RunBoneAnimData {
        std::string m_strChestName;  ///< "animation_chest"
        RunType m_nRunType = RunType::AllFrame;
    };

    host::Ref<host::Transform> m_pDirection;  ///< Where the character is and which way it faces.
    host::Ref<host::TextAsset> m_ChestRunBoneAnimXML;
    std::string m_strDefaultPhysics;
    std::vector<ChestData> m_ChestDataList;
    base::TextMap<RunBoneAnimData> m_RunBoneAnimDataMap;  ///< The loaded catalogue. The simulation does not read it.

    /// Runs on the first frame; a second call makes a second set of proxies. Throws for a missing transform, a preset
    /// name or catalogue key that comes twice, and a malformed catalogue. Nothing moves until it has succeeded.
    void Init();
    /// Counts as that much more movement of the character, for this chest and this frame.
    void AddExtraForce(std::string_view strChestName, const host::Vec3& vecExtraForce);
    /// In each chest, the first node that lacks the preset loses its own, and the nodes after it keep theirs.
    void ChangePhysicsID(std::string_view strName);
    /// Makes the node's present direction its rest.
    static void ReInitEndPointForEditor(ChestNodeData& pData);
    /// How far the animation, and not the spring, poses a chest.
    static float RunBoneAnimPrecent(const RunBoneAnimData* pData, float fAnimTime);

    static void describe(base::TypeBuilder<ActorChestBehavior>& type);

private:
    /// What the nodes of one chest share in a half step.
    struct HalfStep {
        float seconds = 0;
        host::Vec3 carried;  ///< How far the end points are taken along, in world space.
        host::Quat facing;
    };

    void onFirstFrame() override { Init(); }
    void onLateUpdate() override;

    void InitListData(std::vector<ChestNodeData>& list) const;
    void LoadRunBoneAnimDataXML();
    host::Vec3 carriedDistance(const ChestData& chest) const;

    static host::Vec3 GetBoneDirection(const ChestNodeData& pData);
    static void ChangePhysicsID_Inter(std::string_view strName, std::vector<ChestNodeData>& list);
    static void RunList(const HalfStep& step, std::vector<ChestNodeData>& list);
    static void RunNode(const HalfStep& step, ChestNodeData& pData);
    static void DoElasticity(const HalfStep& step, ChestNodeData& pData);
    static void BoneTrans(const ChestNodeData& pData);

    host::Vec3 m_vecActorLastPos;
    bool m_bInitOK = false;
    base::OrderedMap<std::string, host::Vec3> m_ExtraForce;
};

void describe(base::TypeBuilder<ActorChestBehavior::DirectionEnum>& type);

}  // namespace ovix::render
