#pragma once

#include <cstdint>

// The per-light records of the packing, which the shadow renderer and the god rays read. `KVPAdditionalLightData`
// keeps one of each as `KVPAdditionalLightData::LightmapDataForShadow` and
// `KVPAdditionalLightData::LightsForGodRayData`.
namespace ovix::render {

struct LightmapDataForShadow {
    std::int32_t m_nVisibleLightIndex = 0;  ///< Among the visible lights of the current culling.
    /// The slot in the light arrays: 0 to 3 for a directional light (0 is the main light), 0 to 63 otherwise.
    std::int32_t m_nIndex = 0;
};

struct LightsForGodRayData {
    /// The light's entry in the light index map: 0 for the main light, slot + 10 for another directional light, slot
    /// + 100 for a point or spot light; -1 while it is not packed.
    std::int32_t m_nLightIndex = -1;
};

}  // namespace ovix::render
