#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/app/routine.h"
#include "host/gfx/compute_buffer.h"
#include "host/gfx/compute_shader.h"
#include "host/physics/queries.h"
#include "render/character/bone_fabric_data.h"
#include "render/character/bone_fabric_gpu_records.h"
#include "render/character/kvp_force_field_manager.h"

namespace ovix::render {

/// Simulates one character's bone cloth on the device: it packs its data sets into records once, then late in each
/// frame runs sub-steps of spring, collision and position-fix kernels and puts the bones where the kernels say. It
/// hands the bones back, or takes them again, by camera distance or when disabled or enabled. Main thread.
class BoneFabricSystem final : public KVPFabric {
public:
    enum class GetDataBackTypeEnum { Asynchronous = 0, Synchronize = 1, Max = 2 };
    enum class FabricStopTypeEnum { None = 0, RunAnimation = 1, BackStartPos = 2, Max = 3 };
    enum class ComplementaryFrameTypeEnum { None = 0, ByNumbers = 1, ByTime = 2, Max = 3 };
    enum class RunSateEnum { NormalRunning = 0, InStopping = 1, Stopped = 2 };

    static constexpr const char* shaderName = "Hidden/KVPFabricComputeShader";

    // Set in the editor.
    std::vector<host::Ref<BoneFabricDataSet>> m_BoneFabricDataSetList;
    float m_fPreventPenetration = 3;
    float m_fHighspeedStretchFix = 0.003f;
    float m_fOnForceFieldValue = 1;  ///< Fields blow only while it is above 0.
    GetDataBackTypeEnum m_nGetDataBackTypeEnum = GetDataBackTypeEnum::Synchronize;
    ComplementaryFrameTypeEnum m_nComplementaryFrameType = ComplementaryFrameTypeEnum::ByNumbers;
    int m_nComplementaryFrameCount = 2;     ///< Extra sub-steps a frame, by numbers.
    int m_nComplementaryFrameTarget = 180;  ///< Sub-steps a second, by time.
    FabricStopTypeEnum m_nFabricStopType = FabricStopTypeEnum::None;
    float m_fFabricStopDistance = 20;
    float m_fFabricStopChangeTime = 0.5f;  ///< Seconds of blending when the bones are handed back.
    host::physics::LayerMask m_nExtraRigidbodyLayerMask = 0;
    float m_fExtraRigidbodyDistance = 2;

    /// Packs the data sets and makes the buffers. Throws, leaving the solver inert, on a duplicate material name, a
    /// missing compute shader, or nothing to make a buffer of.
    void Init();
    void ReleaseComputeBuffer(bool bDestroy);
    bool IsOnHighPerformancePlatform() const;
    /// Looks for collision bodies near the solver on `m_nExtraRigidbodyLayerMask`; true when it found some.
    bool CheckExtraRigidbody();
    void InitGroupData();
    std::shared_ptr<KVPFabric::FabricProperties> GetFabricPropertiesInRunTime(std::string_view name) const;
    /// Fills `records` with the bodies' records and returns how many there are.
    int UpdateRigidbodyData(std::vector<RigidbodyDataToGPUStruct>& records,
                            const std::vector<host::Ref<KVPFabricRigidbody>>& bodies) const;

    bool InitOK() const { return m_bInitOK; }
    RunSateEnum RunState() const { return m_nRunSate; }
    bool DataFromGPUOK() const { return m_bDataFromGPUOK; }
    const host::Ref<host::gfx::ComputeShader>& ComputeShader() const { return m_pComputeShader; }
    const std::vector<host::Ref<BoneFabricElement>>& Elements() const { return m_AllFabricElementList_Runtime; }
    const std::vector<host::Ref<KVPFabricRigidbody>>& Rigidbodies() const { return m_FabricRigidbodyList_Runtime; }
    float SpringGroupSize() const { return m_fDispatch_RunSpring; }

    static void describe(base::TypeBuilder<BoneFabricSystem>& type);

private:
    struct Buffers {
        host::Ref<host::gfx::ComputeBuffer> properties, elements, associations, statics, startRotations, groups,
            readBack, forceField, rigidbody;
    };

    void onFirstFrame() override { Init(); }
    void onLateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { ReleaseComputeBuffer(true); }

    void InitFabricPropertiesList();
    void FabricPropertiesToArray();
    void InitRigidbodyData();
    void InitRigidbodyData(const std::vector<host::Ref<KVPFabricRigidbody>>& bodies,
                           std::vector<host::Ref<KVPFabricRigidbody>>& prepared);
    void CheckNumthreads();
    void RunSpringNumthreads();
    void createBuffers();
    void addElement(BoneFabricGroup& group, int groupIndex, int first, BoneFabricElement& element);
    void addLinks(BoneFabricGroup& group, int first, BoneFabricElement& element, ElementDataStruct& record);

    // The steps of a frame.
    bool updateRunState();
    void updateForceField();
    void updateGroups();
    void updateStaticReferences();
    void runSubSteps();
    void DoCollisionWithRigidbody(KVPFabricRigidbody& body);
    void SyncGetBackData();
    host::Routine AsyncGetBackData();
    void writeBones();
    void UpdateBeforeInit();
    void DoFabricStop(BoneFabricElement& element, const host::Vec3& newPos, const host::Quat& newRote, float fTime);
    void RestartFabric();

    bool m_bDataFromGPUOK = false;
    bool m_bInitOK = false;
    float m_fFabricStopChangeTime_Runtime = 0;
    float m_nComplementaryFrameTime = 0;
    RunSateEnum m_nRunSate = RunSateEnum::NormalRunning;
    bool m_bRestart = false;
    bool m_bStaticReferencesFilled = false;
    host::Ref<host::gfx::ComputeShader> m_pComputeShader;
    int m_nKernelHandle_Pass1 = 0, m_nKernelHandle_Pass2 = 0, m_nKernelHandle_RunSpring = 0,
        m_nKernelHandle_DoCollision = 0, m_nKernelHandle_CollisionFixPos = 0;
    float m_fDispatch_RunSpring = 16;
    host::Vec2 m_fDispatch_DoCollision{512, 1};
    float m_fTotalRunTime = 0;
    float m_fPreventPenetrationTime = 0;
    static constexpr float m_fConstDetaTime = 0.01667f;
    static constexpr float m_fElementContractionDir = 100000000;

    std::vector<host::Ref<BoneFabricElement>> m_AllFabricElementList_Runtime;
    std::vector<host::Ref<BoneFabricElement>> m_StaticElementList;
    std::vector<host::Ref<BoneFabricElement>> m_IncludeBoneElementsList;
    std::vector<host::Ref<BoneFabricGroup>> m_AllFabricGroupList;
    std::vector<host::Ref<KVPFabricRigidbody>> m_FabricRigidbodyList_Runtime;
    std::vector<host::Ref<KVPFabricRigidbody>> m_FabricRigidbodyList_Runtime_Extra;
    /// Shared with the data sets: the solver gives each its run-time id.
    std::vector<std::shared_ptr<KVPFabric::FabricProperties>> m_FabricPropertiesList;
    std::map<std::string, std::shared_ptr<KVPFabric::FabricProperties>, std::less<>> m_RunTimeFabricPropertiesMap;

    std::vector<FabricPropertiesToGPUStruct> m_FabricPropertiesArray;
    std::vector<ElementDataStruct> m_ElementDataArray;
    std::vector<AssociatedElementsDataStruct> m_AssociatedElementsArray;
    std::vector<GpuFloat4> m_StartRoteQuatArray;
    std::vector<StaticElementLocalToWorldMatStruct> m_StaticElementArray;
    std::vector<GroupDataToGPU> m_GroupDataArray;
    std::vector<DataBackToCUPStruct> m_DataBackToCUP;
    std::array<ForceFieldDataToGPU, 1> m_ForceFieldDataArray{};
    std::array<RigidbodyDataToGPUStruct, 1> m_RigidbodyDataArray{};
    Buffers m_Buffers;
    std::vector<host::Ref<host::physics::Collider>> m_FoundColliders;
    std::vector<host::Ref<KVPFabricRigidbody>> m_FoundBodies;
};

void describe(base::TypeBuilder<BoneFabricSystem::GetDataBackTypeEnum>& type);
void describe(base::TypeBuilder<BoneFabricSystem::FabricStopTypeEnum>& type);
void describe(base::TypeBuilder<BoneFabricSystem::ComplementaryFrameTypeEnum>& type);

}  // namespace ovix::render
