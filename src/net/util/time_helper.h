#pragma once

#include <chrono>
#include <cstdint>

namespace Tavrin::Net {

/// The device's wall clock, since 1970-01-01 UTC.
struct TimeHelper {
    /// That instant, in 100-nanosecond ticks since the year 1.
    static constexpr std::int64_t epoch = 621'355'968'000'000'000;

    /// Milliseconds.
    static std::int64_t ClientNow() {
        return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    }
    static std::int64_t Now() { return ClientNow(); }
    static std::int64_t ClientNowSeconds() { return ClientNow() / 1000; }
};

}  // namespace Tavrin::Net
