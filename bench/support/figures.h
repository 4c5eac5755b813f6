#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "support/device.h"

// A figure is a claim about speed, checked within one run: a ratio of two benchmarks' times, or that one of them does
// not allocate. Each benchmark program ends with a row for each of its figures.
//
//     const bench::Figures figures{
//         bench::timeAtMost("10,000 behaviours against 1,000", "idleFrame/10000", "idleFrame/1000", 12),
//         bench::allocatesNothing("a frame of idle behaviours", "idleFrame/10000"),
//     };
namespace bench {

struct Figure {
    enum class Kind { TimeAtMost, SpeedAtLeast, AllocatesNothing };

    Kind kind;
    std::string what;
    std::string measured;  ///< A benchmark's name with its arguments.
    std::string reference;
    double target = 0;
};

/// An iteration of `measured` takes at most `target` times as long as one of `reference`.
Figure timeAtMost(std::string what, std::string measured, std::string reference, double target);
/// `measured` runs at `target` or more of the speed of `reference`.
Figure speedAtLeast(std::string what, std::string measured, std::string reference, double target);
/// The benchmark must hold a CountAllocations.
Figure allocatesNothing(std::string what, std::string measured);

struct Figures {
    Figures(std::initializer_list<Figure> figures);
};

/// Counts every thread's calls of operator new while it lives. Put it after the warm-up, right before the loop, and in
/// a scope of its own when the clean-up after the loop allocates.
class CountAllocations {
public:
    explicit CountAllocations(benchmark::State& state);
    ~CountAllocations();

private:
    benchmark::State& _state;
    std::int64_t _before;
};

/// The host that all benchmarks of a program share. Each must leave it as it found it.
support::Device& device();

}  // namespace bench
