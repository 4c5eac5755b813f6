#include "host/math/random.h"

#include <random>

#include "base/immortal.h"
#include "host/math/scalar.h"

namespace host {
namespace {

/// A counter with an odd step, scrambled: every seed is a good one.
std::uint64_t nextBits(std::uint64_t& state) {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

}  // namespace

Random::Random() {
    std::random_device system;
    _state = std::uint64_t{system()} << 32 | system();
}

Random::Random(std::uint64_t seed) : _state(seed) {}

Random& Random::shared() {
    static base::Immortal<Random> random;
    return *random;
}

void Random::seed(std::uint64_t seed) { _state = seed; }

float Random::value() { return static_cast<float>(nextBits(_state) >> 40) / 0xFFFFFF; }

float Random::range(float from, float to) { return std::lerp(from, to, value()); }

int Random::range(int from, int to) {
    if (to <= from) return from;
    // A float has too few bits to reach every number of a wide range.
    const double fraction = static_cast<double>(nextBits(_state) >> 11) * 0x1p-53;
    const std::int64_t count = std::int64_t{to} - from;
    return static_cast<int>(from + clamp(base::saturate<std::int64_t>(fraction * count), 0, count - 1));
}

}  // namespace host
