#include "host/math/scalar.h"

#include <algorithm>
#include <limits>

namespace host {

float inverseLerp(float from, float to, float value) { return from == to ? 0 : clamp01((value - from) / (to - from)); }

float repeat(float value, float length) {
    return length == 0 ? 0 : clamp(value - std::floor(value / length) * length, 0, length);
}

float deltaAngle(float from, float to) {
    const float turn = repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

}  // namespace host
