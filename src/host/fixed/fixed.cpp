#include "host/fixed/fixed.h"

#include <cmath>

#include "base/number.h"
#include "base/type_builder.h"

namespace host::fixed {
namespace {

constexpr Fixed quarterTurn = pi / 2;

/// The power series of the cosine (`firstPower` 0) or of the sine over x (1), for at most an eighth of a turn.
Fixed series(Fixed x, int firstPower) {
    Fixed sum = 1;
    for (int power = firstPower + 12; power > 1; power -= 2) sum = 1 - sum * x * x / (power * (power - 1));
    return sum;
}

/// The sine of an angle that lies `quarters` quarter turns further on.
Fixed shiftedSine(Fixed radians, int quarters) {
    std::int64_t whole = radians.raw() / quarterTurn.raw() + quarters;
    Fixed rest = Fixed::fromRaw(radians.raw() % quarterTurn.raw());
    if (abs(rest) > quarterTurn / 2) {
        const int side = rest < 0 ? -1 : 1;
        whole += side;
        rest -= quarterTurn * side;
    }
    const Fixed value = whole & 1 ? series(rest, 0) : rest * series(rest, 1);
    return whole & 2 ? -value : value;
}

}  // namespace

Fixed Fixed::fromFloat(double value) { return fromRaw(base::saturate<std::int64_t>(std::round(value * 0x1p32))); }

std::string Fixed::toText() const { return base::formatValue(toDouble(), "0.#########"); }

void Fixed::describe(base::TypeBuilder<Fixed>& type) { type.field("raw", &Fixed::_raw); }

void Fixed::throwDivisionByZero() { throw base::ArgumentError("Division of a fixed-point number by zero"); }

Fixed sqrt(Fixed value) {
    if (value < 0) throw base::ArgumentError("Square root of a negative fixed-point number");
    const __int128 square = static_cast<__int128>(value.raw()) << Fixed::fractionBits;
    std::int64_t root = 0;
    for (std::int64_t bit = std::int64_t{1} << 47; bit != 0; bit >>= 1)
        if (const __int128 trial = root | bit; trial * trial <= square) root |= bit;
    return Fixed::fromRaw(root);
}

Fixed sin(Fixed radians) { return shiftedSine(radians, 0); }
Fixed cos(Fixed radians) { return shiftedSine(radians, 1); }

}  // namespace host::fixed
