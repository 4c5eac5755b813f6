#pragma once

#include <vector>

#include "host/math/color.h"

namespace host {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  ///< An infinite tangent makes its segment a step.
    float outTangent = 0;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
    static void describe(base::TypeBuilder<Keyframe>& type);
};

enum class WrapMode { Clamp, Loop, PingPong };
void describe(base::TypeBuilder<WrapMode>& type);

/// A cubic Hermite curve. Without keys it is 0 everywhere.
struct Curve {
    std::vector<Keyframe> keys;  ///< In order of time.
    WrapMode preWrap = WrapMode::Clamp;
    WrapMode postWrap = WrapMode::Clamp;

    static Curve linear(float startTime, float startValue, float endTime, float endValue);
    float evaluate(float time) const;

    friend bool operator==(const Curve&, const Curve&) = default;
    static void describe(base::TypeBuilder<Curve>& type);
};

/// Colour and alpha over 0 to 1, each blended linearly between its own keys. Without keys it is white and opaque.
struct Gradient {
    struct ColorKey {
        Color color;
        float time = 0;
        static void describe(base::TypeBuilder<ColorKey>& type);
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
        static void describe(base::TypeBuilder<AlphaKey>& type);
    };

    std::vector<ColorKey> colorKeys;  ///< In order of time.
    std::vector<AlphaKey> alphaKeys;  ///< In order of time.

    Color evaluate(float time) const;

    static void describe(base::TypeBuilder<Gradient>& type);
};

}  // namespace host
