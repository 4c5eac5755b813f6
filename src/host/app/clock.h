#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace host {

/// Game time, in seconds. It moves only when a frame runs, by what the frame's caller says. Main thread.
class Clock {
public:
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// A longer frame counts as this long, so that a stall does not set off a flood of fixed steps.
    float maximumDeltaTime = 1.0f / 3;

    /// Inside a fixed step these two are the step's own.
    float time() const { return static_cast<float>(_inFixedStep ? _fixedTime : _time); }
    float deltaTime() const { return _inFixedStep ? fixedDeltaTime : _deltaTime; }
    double preciseTime() const { return _time; }
    float smoothDeltaTime() const { return _smoothDeltaTime; }
    /// When the last fixed step was.
    float fixedTime() const { return static_cast<float>(_fixedTime); }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Since the start, untouched by scale and maximum.
    float realTime() const { return static_cast<float>(_realTime); }
    /// 0 before the first frame, 1 during it.
    int frameCount() const { return _frameCount; }

    /// The wall clock. These three may be called from any thread, once tests have set what they want.
    std::chrono::system_clock::time_point now() const;
    /// How far local time is ahead of UTC.
    std::chrono::seconds utcOffset() const;
    /// Local time in units of 100 ns since the year 1.
    std::int64_t localTicks() const;
    /// Stops the wall clock at a moment, in a zone.
    void setNow(std::chrono::system_clock::time_point now, std::chrono::seconds utcOffset = {});

private:
    friend class FrameLoop;

    void advance(double seconds);
    /// Enters the next fixed step when one is due, else leaves the fixed phase.
    bool nextFixedStep();

    double _time = 0;
    double _fixedTime = 0;
    double _realTime = 0;
    float _deltaTime = 0;
    float _smoothDeltaTime = 0;
    float _unscaledDeltaTime = 0;
    int _frameCount = 0;
    bool _inFixedStep = false;
    std::optional<std::chrono::system_clock::time_point> _stoppedAt;
    std::chrono::seconds _stoppedOffset{};
};

Clock& clock();

}  // namespace host
