#pragma once

#include <cstdint>

#include "host/math/color.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// One tree instance's data, carried for terrain tools. Main thread.
class TerrainTreesData final : public host::Behaviour {
public:
    host::Vec3 position{};
    float widthScale = 0;
    float heightScale = 0;
    float rotation = 0;
    host::Color32 color{};
    host::Color32 lightmapColor{};
    std::int32_t prototypeIndex = 0;

    static void describe(base::TypeBuilder<TerrainTreesData>& type);
};

/// Marks an object for the terrain tools; it holds nothing.
class TerrainTools final : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<TerrainTools>& type);
};

}  // namespace ovix::render
