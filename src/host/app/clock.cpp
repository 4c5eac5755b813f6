/*
 * Keeps game time and the wall clock. `advance` adds a frame's seconds to real time and a capped,
 * scaled amount to game time; `nextFixedStep` is then called until it returns false, moving fixed
 * time up to game time. The wall clock is separate and follows the system until it is stopped.
 */
#include "host/app/clock.h"

#include <algorithm>
#include <ctime>

#include "base/immortal.h"

namespace host {
namespace {

/// Steps and frames are given as floats; this keeps their rounding from putting a step off by a frame.
constexpr double slack = 1e-6;
constexpr float smallestFixedStep = 1e-4f;
constexpr float smoothing = 0.2f;

}  // namespace

Clock& clock() {
    static base::Immortal<Clock> instance;
    return *instance;
}

void Clock::advance(double seconds) {
    // The cap comes before the scale: 2 s with a maximum of 0.5 and a scale of 2 gives 1 s. A
    // negative scale counts as 0.
    const double scaled = std::min<double>(seconds, maximumDeltaTime) * (timeScale > 0 ? timeScale : 0);
    _realTime += seconds;
    _time += scaled;
    _unscaledDeltaTime = static_cast<float>(seconds);
    _deltaTime = static_cast<float>(scaled);
    // The first frame seeds the average, so this must precede the increment. Later frames close a
    // fifth of the gap: 0.02 followed by 0.04 gives 0.024.
    _smoothDeltaTime = _frameCount == 0 ? _deltaTime : _smoothDeltaTime + (_deltaTime - _smoothDeltaTime) * smoothing;
    ++_frameCount;
}

bool Clock::nextFixedStep() {
    // The lower bound keeps a zero or negative `fixedDeltaTime` from making the caller's loop
    // endless.
    const double next = _fixedTime + std::max(smallestFixedStep, fixedDeltaTime);
    _inFixedStep = next <= _time + slack;
    if (_inFixedStep) _fixedTime = next;
    return _inFixedStep;
}

std::chrono::system_clock::time_point Clock::now() const {
    return _stoppedAt ? *_stoppedAt : std::chrono::system_clock::now();
}

std::chrono::seconds Clock::utcOffset() const {
    if (_stoppedAt) return _stoppedOffset;
    const std::time_t moment = std::time(nullptr);
    std::tm local{};
    localtime_r(&moment, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

std::int64_t Clock::localTicks() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t ticksAt1970 = 621'355'968'000'000'000;
    // One second after the start of 1970, at an offset of one hour, adds 36,010,000,000 ticks.
    return ticksAt1970 + std::chrono::floor<Ticks>(now().time_since_epoch() + utcOffset()).count();
}

void Clock::setNow(std::chrono::system_clock::time_point now, std::chrono::seconds utcOffset) {
    _stoppedAt = now;
    _stoppedOffset = utcOffset;
}

}  // namespace host
