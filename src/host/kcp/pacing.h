#pragma once

#include <algorithm>
#include <cstddef>

// What a sender learns about the link: how long to wait for an answer, and how much to have under way.
namespace host::kcp {

/// The smoothed round-trip time and its variation, in milliseconds.
class RoundTrip {
public:
    static constexpr int longestTimeout = 60'000;

    void addSample(int sample) {
        sample = std::min(sample, longestTimeout);
        _variation = _measured ? (3 * _variation + std::max(sample - _mean, _mean - sample)) / 4 : sample / 2;
        _mean = _measured ? (7 * _mean + sample) / 8 : sample;
        _measured = true;
    }

    /// `granularity` is how long the peer may sit on an acknowledgement.
    int timeout(int shortest, int granularity) const {
        const int estimate = _measured ? _mean + std::max(granularity, 4 * _variation) : firstTimeout;
        return std::min(std::max(estimate, shortest), longestTimeout);
    }

private:
    static constexpr int firstTimeout = 200;

    bool _measured = false;
    int _mean = 0;
    int _variation = 0;
};

/// Slow start, then one more segment for each full window that gets through.
class CongestionWindow {
public:
    std::size_t size() const { return _size; }

    void onAcknowledged(std::size_t limit) {
        if (_size >= limit || (_size >= _slowStartEnd && ++_credit < _size)) return;
        ++_size;
        _credit = 0;
    }

    /// Later segments still get through, so the link is only crowded.
    void onGap() { _size = _slowStartEnd = std::max<std::size_t>(_size / 2, 2); }

    void onTimeout() {
        onGap();
        _size = 1;
    }

private:
    std::size_t _size = 1;
    std::size_t _slowStartEnd = 16;
    std::size_t _credit = 0;
};

}  // namespace host::kcp
