/*
 * Evaluates curves and gradients from their keys. Both look up the two keys around a time by
 * scanning from the front. A curve first wraps a time outside its keys and then follows a cubic,
 * while a gradient blends linearly, once for colour and once for alpha.
 */
#include "host/math/curve.h"

#include <algorithm>

namespace host {
namespace {

/// The keys on either side of `time`; the same one twice beyond the ends. Keys out of order are safe.
template <class Key>
std::pair<const Key&, const Key&> keysAround(const std::vector<Key>& keys, float time) {
    // The list must not be empty, which both callers check. The search is for a strictly later
    // key, so of several keys at exactly `time` the last one is `from`.
    const auto next = std::ranges::find_if(keys, [&](const Key& key) { return key.time > time; });
    return {next == keys.begin() ? *next : next[-1], next == keys.end() ? next[-1] : *next};
}

template <class Key, class T>
T blend(const std::vector<Key>& keys, T Key::*value, float time, T withoutKeys) {
    if (keys.empty()) return withoutKeys;
    const auto [from, to] = keysAround(keys, time);
    return lerp(from.*value, to.*value, inverseLerp(from.time, to.time, time));
}

float wrap(float time, float start, float end, WrapMode mode) {
    const float length = end - start;
    if (mode == WrapMode::Loop) return start + repeat(time - start, length);
    // With keys from 0 to 2, time 2.5 is 0.5 past the end and comes back as 1.5.
    if (mode == WrapMode::PingPong) return end - std::abs(repeat(time - start, 2 * length) - length);
    return time;
}

float hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    // Beyond the ends both keys are the same and the span is 0, so this also holds the end values
    // and prevents a division by zero.
    if (span <= 0 || std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float t = (time - from.time) / span;
    const float rise = to.value - from.value;
    // Tangents are slopes per unit of time; scaled by the span, they fit `t`, which runs from 0 to
    // 1.
    const float leaving = from.outTangent * span;
    const float arriving = to.inTangent * span;
    return from.value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

}  // namespace

Curve Curve::linear(float startTime, float startValue, float endTime, float endValue) {
    if (startTime == endTime) return {{{startTime, startValue}}};
    if (startTime > endTime) return linear(endTime, endValue, startTime, startValue);
    const float slope = (endValue - startValue) / (endTime - startTime);
    // Both inner tangents equal the slope, which cancels the square and cubic terms and leaves a
    // straight line.
    return {{{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}}};
}

float Curve::evaluate(float time) const {
    if (keys.empty()) return 0;
    const float start = keys.front().time;
    const float end = keys.back().time;
    // A time exactly on the last key is not wrapped, so a loop gives the last value there, not the
    // first.
    if (time < start || time > end) time = wrap(time, start, end, time < start ? preWrap : postWrap);
    const auto [from, to] = keysAround(keys, time);
    return hermite(from, to, time);
}

Color Gradient::evaluate(float time) const {
    Color color = blend(colorKeys, &ColorKey::color, time, colors::white);
    // Replaces the alpha that came with the colour keys, which therefore has no effect.
    color.a = blend(alphaKeys, &AlphaKey::alpha, time, 1.0f);
    return color;
}

}  // namespace host
