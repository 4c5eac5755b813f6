/*
 * Describes one wind volume to the cloth solver in two ways: as a packed record for the kernels,
 * and as a test of whether a point lies inside. The two are independent, since the record carries
 * neither the field's shape nor its position.
 */
#include "render/character/force_field.h"

#include "base/type_builder.h"

namespace ovix::render {

ForceField::ForceFieldDataToGPU ForceField::DataToGPU() const {
    // The lattice switch travels as the fourth float, 1 for on and 0 for off; the ranges are sent
    // either way.
    return {GpuFloat3::of(m_vecForceDir),
            m_fCycleTime,
            {m_LatticeRangeX, m_LatticeRangeY, m_LatticeRangeZ, m_bOnLattice ? 1.0f : 0.0f}};
}

bool ForceField::Contains(const host::Vec3& position) const {
    switch (m_nFieldType) {
        case FieldTypeEnum::Unlimited: return true;
        case FieldTypeEnum::Sphere: {
            const host::Vec3 offset = position - transform().position();
            // Comparing squares avoids a square root.
            return glm::dot(offset, offset) <= m_fSphereRange * m_fSphereRange;
        }
        case FieldTypeEnum::Box: {
            // In the box's own frame its rotation drops out, and a full size of 4 accepts local
            // values from -2 to 2.
            const host::Vec3 local = transform().inverseTransformPoint(position);
            return std::abs(local.x) <= m_fBoxRangeX / 2 && std::abs(local.y) <= m_fBoxRangeY / 2 &&
                   std::abs(local.z) <= m_fBoxRangeZ / 2;
        }
        // `Max` is no shape and contains nothing.
        default: return false;
    }
}

void describe(base::TypeBuilder<ForceField::FieldTypeEnum>& type) {
    OVIX_VALUES(type, ForceField::FieldTypeEnum, Unlimited, Sphere, Box, Max);
}

void ForceField::describe(base::TypeBuilder<ForceField>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ForceField, m_nFieldType, m_vecForceDir, m_fCycleTime, m_bOnLattice, m_LatticeRangeX,
                m_LatticeRangeY, m_LatticeRangeZ, m_fBoxRangeX, m_fBoxRangeY, m_fBoxRangeZ, m_fSphereRange);
}

}  // namespace ovix::render
