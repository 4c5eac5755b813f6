#pragma once

#include <span>

#include "host/math/color.h"
#include "host/scene/scene_object.h"

namespace host::gfx {

enum class LightType { Directional, Point, Spot, Other };
void describe(base::TypeBuilder<LightType>& type);

/// Shines from its object's position, along its forward direction.
class Light final : public Component {
public:
    LightType type = LightType::Point;
    Color color = colors::white;
    float intensity = 1;
    float range = 10;
    float innerAngle = 20;  ///< Of a spot light's whole cone, in degrees.
    float outerAngle = 30;

    bool castsShadows = false;
    float shadowStrength = 1;
    float shadowBias = 0.05f;
    float shadowNormalBias = 0.4f;
    float shadowNearPlane = 0.2f;

    /// Those that are enabled on active objects, oldest first.
    static std::span<Light* const> all();

    static void describe(base::TypeBuilder<Light>& type);

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace host::gfx
