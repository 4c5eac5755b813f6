#pragma once

#include "host/scene/behaviour.h"
#include "render/character/bone_fabric_gpu_records.h"

namespace ovix::render {

/// A volume that blows on cloth: everywhere, in a sphere round its position, or in a box of its own frame. The cloth
/// kernels decide how the force varies over time and space. Main thread.
class ForceField final : public host::Behaviour {
public:
    enum class FieldTypeEnum { Unlimited = 0, Sphere = 1, Box = 2, Max = 3 };
    using ForceFieldDataToGPU = render::ForceFieldDataToGPU;

    FieldTypeEnum m_nFieldType = FieldTypeEnum::Unlimited;
    host::Vec3 m_vecForceDir{0, 0, 1};  ///< Direction and strength.
    float m_fCycleTime = 2;             ///< Seconds.
    bool m_bOnLattice = false;
    float m_LatticeRangeX = 1, m_LatticeRangeY = 1, m_LatticeRangeZ = 1;
    float m_fBoxRangeX = 0, m_fBoxRangeY = 0, m_fBoxRangeZ = 0;  ///< Full sizes along its own axes.
    float m_fSphereRange = 1;

    ForceFieldDataToGPU DataToGPU() const;
    static int GetGPUDataStride() { return sizeof(ForceFieldDataToGPU); }
    /// Bounds included. Boxes scale with the transform, spheres do not.
    bool Contains(const host::Vec3& position) const;

    static void describe(base::TypeBuilder<ForceField>& type);
};

void describe(base::TypeBuilder<ForceField::FieldTypeEnum>& type);

}  // namespace ovix::render
