#pragma once

#include <array>
#include <vector>

#include "host/gfx/compute_buffer.h"
#include "render/character/force_field.h"

namespace ovix::render {

/// The scene's force fields, and the default one that every shader sees as "m_ForceFieldData". One per scene; main
/// thread.
class KVPForceFieldManager final : public host::Behaviour {
public:
    host::Ref<ForceField> m_pDefaultForceField;  ///< Required.
    std::vector<host::Ref<ForceField>> m_ForceFieldList;
    host::Ref<host::gfx::ComputeBuffer> m_pComputeBuffer;
    std::array<ForceField::ForceFieldDataToGPU, 1> m_ForceFieldDataToGPU{};

    /// The manager of the loaded scenes; null when there is none.
    static host::Ref<KVPForceFieldManager> Instance();
    /// The first listed field that holds the point, else the default field; null without a manager. Fields that are
    /// gone are passed over.
    static host::Ref<ForceField> GetForceFieldByPos(const host::Vec3& position);

    static void describe(base::TypeBuilder<KVPForceFieldManager>& type);

private:
    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;
};

}  // namespace ovix::render
