#pragma once

#include <algorithm>
#include <cstdint>

// What a sender learns about the link: how long to wait for an answer, and how much to have under way.
namespace host::kcp {

/// The smoothed round-trip time, its variation and the time-out that they give, in milliseconds.
class RoundTrip {
public:
    static constexpr int longestTimeout = 60'000;

    /// The time-out of a segment sent now.
    int timeout() const { return _timeout; }

    /// `granularity` is how long the peer may sit on an acknowledgement and `shortest` the least time-out, both as they
    /// are now: a setting changed later counts from the next sample.
    void addSample(std::int32_t sample, int granularity, int shortest) {
        // A smoothed time of 0 cannot be told from no sample at all, so the sample after it starts afresh.
        if (_mean == 0) {
            _mean = sample;
            _variation = sample / 2;
        } else {
            _variation = (3 * _variation + std::max(sample - _mean, _mean - sample)) / 4;
            _mean = std::max<std::int64_t>((7 * _mean + sample) / 8, 1);
        }
        const std::int64_t estimate = _mean + std::max<std::int64_t>(granularity, 4 * _variation);
        _timeout = static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(estimate, shortest), longestTimeout));
    }

private:
    std::int64_t _mean = 0;
    std::int64_t _variation = 0;
    int _timeout = 200;
};

/// Slow start up to a threshold, then growth of about one segment for each window that gets through, counted in bytes
/// of whole segments. It starts closed and opens to one segment at the end of the first flush.
class CongestionWindow {
public:
    std::uint64_t size() const { return _size; }

    /// The oldest unacknowledged segment moved on; the peer has `remoteWindow` segments free.
    void onAcknowledged(std::uint64_t remoteWindow, std::uint64_t segmentSize) {
        if (_size >= remoteWindow) return;
        if (_size < _threshold) {
            ++_size;
            _bytes += segmentSize;
        } else {
            _bytes = std::max(_bytes, segmentSize);
            _bytes += segmentSize * segmentSize / _bytes + segmentSize / 16;
            if ((_size + 1) * segmentSize <= _bytes) _size = (_bytes + segmentSize - 1) / segmentSize;
        }
        if (_size > remoteWindow) {
            _size = remoteWindow;
            _bytes = remoteWindow * segmentSize;
        }
    }

    /// Segments were sent again because later ones got through, so the link is only crowded.
    void onFastResend(std::uint64_t underWay, std::uint64_t resendAfter, std::uint64_t segmentSize) {
        _threshold = std::max<std::uint64_t>(underWay / 2, smallestThreshold);
        _size = _threshold + resendAfter;
        _bytes = _size * segmentSize;
    }

    /// `window` is how many segments this flush could have had under way.
    void onTimeout(std::uint64_t window, std::uint64_t segmentSize) {
        _threshold = std::max<std::uint64_t>(window / 2, smallestThreshold);
        _size = 0;
        keepOpen(segmentSize);
    }

    void keepOpen(std::uint64_t segmentSize) {
        if (_size > 0) return;
        _size = 1;
        _bytes = segmentSize;
    }

private:
    static constexpr std::uint64_t smallestThreshold = 2;

    std::uint64_t _size = 0;
    std::uint64_t _bytes = 0;
    std::uint64_t _threshold = smallestThreshold;
};

}  // namespace host::kcp
