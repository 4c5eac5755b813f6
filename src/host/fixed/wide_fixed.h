#pragma once

#include "base/error.h"
#include "host/fixed/fixed_vector.h"

namespace host::fixed {

/// A fixed-point number with the 32 fractional bits and the rounding of `Fixed`, held in 128 bits, for the
/// intermediates of geometric tests that `Fixed` cannot hold: the distance of two far-apart positions, a sum of large
/// half sizes. Wherever a `Fixed` computation does not wrap, the same computation here gives the same bits, so a
/// test may move to it without changing any answer. It holds magnitudes below 2^63 exactly, far beyond any sum or
/// product of a few numbers that `Fixed` holds, and saturates at that limit rather than wrap. Any thread.
class WideFixed {
public:
    using Raw = __int128;

    constexpr WideFixed() = default;
    constexpr WideFixed(Fixed value) : _raw(value.raw()) {}
    constexpr WideFixed(int whole) : WideFixed(Fixed(whole)) {}

    constexpr Raw raw() const { return _raw; }
    /// The nearest number that `Fixed` holds.
    constexpr Fixed narrowed() const {
        if (_raw > Raw{narrowLimit}) return Fixed::fromRaw(narrowLimit);
        if (_raw < -Raw{narrowLimit} - 1) return Fixed::fromRaw(-narrowLimit - 1);
        return Fixed::fromRaw(static_cast<std::int64_t>(_raw));
    }

    friend constexpr auto operator<=>(WideFixed, WideFixed) = default;
    friend constexpr WideFixed operator+(WideFixed a, WideFixed b) { return saturated(a._raw + b._raw); }
    friend constexpr WideFixed operator-(WideFixed a, WideFixed b) { return saturated(a._raw - b._raw); }
    /// Rounded down, as `Fixed` rounds.
    friend constexpr WideFixed operator*(WideFixed a, WideFixed b) {
        // Mostly both hold 64 bits, as every number of `Fixed` does: then 128 bits hold the product, and it lies
        // within the limit.
        if (holdsNarrow(a._raw) && holdsNarrow(b._raw))
            return fromRaw(Raw{static_cast<std::int64_t>(a._raw)} * static_cast<std::int64_t>(b._raw) >>
                           Fixed::fractionBits);
        Raw product = 0;
        if (__builtin_mul_overflow(a._raw, b._raw, &product))
            return fromRaw((a._raw < 0) == (b._raw < 0) ? limit : -limit);
        return saturated(product >> Fixed::fractionBits);
    }
    constexpr WideFixed operator-() const { return saturated(-_raw); }

private:
    static constexpr std::int64_t narrowLimit = 0x7fff'ffff'ffff'ffff;
    /// A magnitude of 2^63. Sums and differences of two numbers within it cannot leave 128 bits.
    static constexpr Raw limit = Raw{1} << 95;

    static constexpr bool holdsNarrow(Raw raw) { return raw == static_cast<std::int64_t>(raw); }
    static constexpr WideFixed fromRaw(Raw raw) {
        WideFixed number;
        number._raw = raw;
        return number;
    }
    static constexpr WideFixed saturated(Raw raw) { return fromRaw(raw > limit ? limit : raw < -limit ? -limit : raw); }

    Raw _raw = 0;
};

constexpr WideFixed abs(WideFixed value) { return value < 0 ? -value : value; }
constexpr WideFixed max(WideFixed a, WideFixed b) { return a > b ? a : b; }
constexpr WideFixed min(WideFixed a, WideFixed b) { return a < b ? a : b; }
/// The magnitude is below 0.0001, as for `Fixed`.
constexpr bool isNearlyZero(WideFixed value) { return value > -tenThousandth && value < tenThousandth; }

/// A 3-vector of wide numbers, for positions and limits that may lie beyond the range of `Fixed`.
struct WideVector3 {
    WideFixed x;
    WideFixed y;
    WideFixed z;

    constexpr WideVector3() = default;
    constexpr WideVector3(WideFixed x, WideFixed y, WideFixed z) : x(x), y(y), z(z) {}
    constexpr WideVector3(const FixedVector3& v) : x(v.x), y(v.y), z(v.z) {}

    friend constexpr bool operator==(const WideVector3&, const WideVector3&) = default;

    /// 0, 1 or 2; any other index throws OutOfRangeError.
    constexpr WideFixed operator[](std::size_t index) const { return const_cast<WideVector3&>(*this)[index]; }
    constexpr WideFixed& operator[](std::size_t index) {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        base::throwOutOfRange(static_cast<long long>(index), 3);
    }

    /// Each component the nearest that `Fixed` holds.
    constexpr FixedVector3 narrowed() const { return {x.narrowed(), y.narrowed(), z.narrowed()}; }

    friend constexpr WideVector3 operator+(const WideVector3& a, const WideVector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr WideVector3 operator-(const WideVector3& a, const WideVector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
};

/// In the order of `dot` for `FixedVector3`, so that it rounds the same way.
constexpr WideFixed dot(const WideVector3& a, const WideVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace host::fixed

namespace host {
using fixed::WideFixed;
using fixed::WideVector3;
}  // namespace host
