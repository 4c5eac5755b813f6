#pragma once

#include <cstdint>

namespace host {

/// Random numbers that are the same on every machine for a seed. Not for secrets; one thread at a time.
class Random {
public:
    /// Seeded by the system.
    Random();
    explicit Random(std::uint64_t seed);

    /// The main thread's generator.
    static Random& shared();

    void seed(std::uint64_t seed);

    /// From 0 to 1, both included.
    float value();
    /// Both ends included, in either order.
    float range(float from, float to);
    /// `to` is left out; `from` when the range is empty.
    int range(int from, int to);

private:
    std::uint64_t _state = 0;
};

}  // namespace host
