#pragma once

#include <cstddef>

#include "host/math/rotation.h"
#include "host/math/vector.h"

// The records that the cloth kernels read and write, packed as the kernels expect them: 32-bit floats and ints, no
// padding. Vectors are plain floats here because the engine's own vector types start at identity, while a record
// that is "zeroed" must hold a zero quaternion.
namespace ovix::render {

struct GpuFloat2 {
    float x = 0, y = 0;
};

struct GpuFloat3 {
    float x = 0, y = 0, z = 0;

    static GpuFloat3 of(const host::Vec3& v) { return {v.x, v.y, v.z}; }
    host::Vec3 vec() const { return {x, y, z}; }
};

/// Quaternions are (x, y, z, w).
struct GpuFloat4 {
    float x = 0, y = 0, z = 0, w = 0;

    static GpuFloat4 of(const host::Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static GpuFloat4 of(const host::Quat& q) { return {q.x, q.y, q.z, q.w}; }
    host::Vec4 vec() const { return {x, y, z, w}; }
    host::Quat quat() const { return {w, x, y, z}; }
};

/// A transform of this frame and of the previous one: a collision body, a group or a static element's reference.
struct RigidbodyDataToGPUStruct {
    GpuFloat3 m_Pos;
    GpuFloat3 m_Scale;
    GpuFloat4 m_Rote;
    GpuFloat3 m_Pos_Last;
    GpuFloat3 m_Scale_Last;
    GpuFloat4 m_Rote_Last;
};
using GroupDataToGPU = RigidbodyDataToGPUStruct;
using StaticElementLocalToWorldMatStruct = RigidbodyDataToGPUStruct;

static_assert(sizeof(RigidbodyDataToGPUStruct) == 80);
static_assert(offsetof(RigidbodyDataToGPUStruct, m_Rote) == 24);
static_assert(offsetof(RigidbodyDataToGPUStruct, m_Pos_Last) == 40);
static_assert(offsetof(RigidbodyDataToGPUStruct, m_Rote_Last) == 64);

/// A force field as the kernels see it.
struct ForceFieldDataToGPU {
    GpuFloat3 m_vecForceDir;
    float m_fCycleTime = 0;
    GpuFloat4 m_LatticeRange;  ///< w is 1 while the lattice is on.
};
static_assert(sizeof(ForceFieldDataToGPU) == 32);

/// A material in the order the kernels want, which is not the order of the class.
struct FabricPropertiesToGPUStruct {
    float m_fKeepInitialSate = 0;
    float m_fMass = 0;
    float m_fDamp = 0;
    float m_fCoefficientFriction = 0;
    float m_fDrag = 0;
    float m_fHardMaterial = 0;
    float m_fMaxExtendLength = 0;
    float m_fSticky = 0;
};
static_assert(sizeof(FabricPropertiesToGPUStruct) == 32);

/// One simulated node. The kernels own it after set-up.
struct ElementDataStruct {
    int m_nBelongGroupID = 0;
    int m_nFabricDataIndex = 0;
    int m_nUseStaticElementMetIndex = -1;  ///< -1 for a simulated element.
    int m_nDataBackToCUPID = -1;           ///< -1 without a bone.
    GpuFloat3 m_StartPosition_Local;       ///< In the group's frame.
    GpuFloat3 m_Position;
    GpuFloat3 m_Position_Last;
    GpuFloat4 m_RoteQuat;
    GpuFloat3 m_Direction_Local;  ///< Its right axis in the group's frame.
    GpuFloat3 m_ScaleValue;
    GpuFloat4 m_AssociatedElementIndex{-1, -1, -1, -1};  ///< Association records by link slot; -1 for none.
    int m_MainAssociatedElementIndex = -1;               ///< The parent link's record.
    GpuFloat3 m_vecCurrentVelocity;
    float m_fElementContractionDir = 1;
    GpuFloat2 m_vecAddContractionDir;
    GpuFloat3 m_vecFianlPosFix;
    float m_fElementRadius = 0;
    GpuFloat4 m_StickyData;
    int m_FixPosOnCollision_X = 0, m_FixPosOnCollision_Y = 0, m_FixPosOnCollision_Z = 0, m_FixPosOnCollision_W = 0;
    int m_OnCollisionNormal_X = 0, m_OnCollisionNormal_Y = 0, m_OnCollisionNormal_Z = 0, m_OnCollisionNormal_W = 0;
};
static_assert(sizeof(ElementDataStruct) == 200);
static_assert(offsetof(ElementDataStruct, m_StartPosition_Local) == 16);
static_assert(offsetof(ElementDataStruct, m_RoteQuat) == 52);
static_assert(offsetof(ElementDataStruct, m_AssociatedElementIndex) == 92);
static_assert(offsetof(ElementDataStruct, m_MainAssociatedElementIndex) == 108);
static_assert(offsetof(ElementDataStruct, m_fElementContractionDir) == 124);
static_assert(offsetof(ElementDataStruct, m_vecFianlPosFix) == 136);
static_assert(offsetof(ElementDataStruct, m_StickyData) == 152);
static_assert(offsetof(ElementDataStruct, m_FixPosOnCollision_X) == 168);
static_assert(offsetof(ElementDataStruct, m_OnCollisionNormal_X) == 184);

/// A link from one element to another of its group, as it stood at set-up.
struct AssociatedElementsDataStruct {
    int m_nElementIndex = 0;
    float m_AssociatedElementDistance = 0;
    GpuFloat3 m_ElementLocalPosInAssociated;
    GpuFloat3 m_AssociatedLocalPosInElement;
    GpuFloat3 m_ElementRoteInAssociated;  ///< Parent links only.
    GpuFloat3 m_ElementRote;              ///< Parent links only.
};
static_assert(sizeof(AssociatedElementsDataStruct) == 56);
static_assert(offsetof(AssociatedElementsDataStruct, m_ElementRote) == 44);

/// The pose that the kernels hand back for an element with a bone.
struct DataBackToCUPStruct {
    GpuFloat3 m_Position;
    GpuFloat4 m_RoteQuat;
};
static_assert(sizeof(DataBackToCUPStruct) == 28);

}  // namespace ovix::render
