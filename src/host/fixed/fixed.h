#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

#include "base/type_fwd.h"

namespace host::fixed {

/// A signed number with 32 whole and 32 fractional bits, for logic that must agree bit for bit on every machine.
///
/// All arithmetic is done on integers. A product is rounded down and a quotient towards zero; what overflows wraps.
class Fixed {
public:
    static constexpr int fractionBits = 32;

    constexpr Fixed() = default;
    constexpr Fixed(int whole) : _raw(std::int64_t{whole} << fractionBits) {}
    /// Floats come in through `fromFloat` only, so that none slips into a computation unseen.
    Fixed(std::floating_point auto) = delete;

    static constexpr Fixed fromRaw(std::int64_t raw) {
        Fixed number;
        number._raw = raw;
        return number;
    }
    /// Rounded to nearest, halves away from zero. NaN gives 0, and a value out of range the nearest one in range.
    static Fixed fromFloat(double value);

    constexpr std::int64_t raw() const { return _raw; }
    constexpr double toDouble() const { return static_cast<double>(_raw) * 0x1p-32; }
    constexpr float toFloat() const { return static_cast<float>(_raw) * 0x1p-32f; }

    friend constexpr auto operator<=>(Fixed, Fixed) = default;
    friend constexpr Fixed operator+(Fixed a, Fixed b) { return wrapped(Wide{a._raw} + b._raw); }
    friend constexpr Fixed operator-(Fixed a, Fixed b) { return wrapped(Wide{a._raw} - b._raw); }
    friend constexpr Fixed operator*(Fixed a, Fixed b) { return wrapped(Wide{a._raw} * b._raw >> fractionBits); }
    /// Throws ArgumentError for a divisor of zero.
    friend constexpr Fixed operator/(Fixed a, Fixed b) {
        if (b._raw == 0) throwDivisionByZero();
        return wrapped((Wide{a._raw} << fractionBits) / b._raw);
    }
    constexpr Fixed operator-() const { return Fixed() - *this; }
    constexpr Fixed& operator+=(Fixed other) { return *this = *this + other; }
    constexpr Fixed& operator-=(Fixed other) { return *this = *this - other; }
    constexpr Fixed& operator*=(Fixed other) { return *this = *this * other; }

    /// Up to nine decimals, which is what the format resolves: "0.1", "-2".
    std::string toText() const;

    static void describe(base::TypeBuilder<Fixed>& type);

private:
    using Wide = __int128;

    static constexpr Fixed wrapped(Wide raw) { return fromRaw(static_cast<std::int64_t>(raw)); }
    [[noreturn]] static void throwDivisionByZero();

    std::int64_t _raw = 0;
};

// Each is the nearest number that the format holds.
inline constexpr Fixed one = 1;
inline constexpr Fixed half = Fixed::fromRaw(2'147'483'648);
inline constexpr Fixed hundredth = Fixed::fromRaw(42'949'673);
inline constexpr Fixed tenThousandth = Fixed::fromRaw(429'497);
/// One times ten to the power -6, rounded to nearest: the tolerance of the box tests.
inline constexpr Fixed millionth = Fixed::fromRaw(4'295);
inline constexpr Fixed pi = Fixed::fromRaw(13'493'037'705);

constexpr Fixed abs(Fixed value) { return value < 0 ? -value : value; }
constexpr Fixed max(Fixed a, Fixed b) { return a > b ? a : b; }
constexpr Fixed min(Fixed a, Fixed b) { return a < b ? a : b; }
/// The magnitude is below 0.0001.
constexpr bool isNearlyZero(Fixed value) { return value > -tenThousandth && value < tenThousandth; }
constexpr Fixed toRadians(Fixed degrees) { return degrees * pi / 180; }

/// Rounded down. Throws ArgumentError for a negative number.
Fixed sqrt(Fixed value);
/// Both are within 1e-8 for angles of a few turns.
Fixed sin(Fixed radians);
Fixed cos(Fixed radians);

}  // namespace host::fixed

namespace host {
using fixed::Fixed;
}
