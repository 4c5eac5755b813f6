/*
 * Checks fixed-point rotation and vectors, and the wider WideFixed, which carries results that
 * would wrap in Fixed. Rotations are compared in double with known directions, within a small
 * tolerance, whereas the identity and the wide arithmetic must match exactly. A wide value is
 * built from a Fixed, goes through products, sums or differences, and is narrowed back, stopping
 * at the ends of the range instead of wrapping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/error.h"

#include "host/fixed/fixed_quaternion.h"
#include "host/fixed/wide_fixed.h"

namespace host::fixed {
namespace {

// The largest error in a single component, not the length of the difference, so one bad axis
// cannot hide behind two good ones.
double gap(const FixedVector3& v, double x, double y, double z) {
    return std::max({std::abs(v.x.toDouble() - x), std::abs(v.y.toDouble() - y), std::abs(v.z.toDouble() - z)});
}

TEST(FixedRotation, EulerAnglesTurnAboutZThenXThenY) {
    struct Case {
        int x, y, z;
        FixedVector3 input;
        double ex, ey, ez;
    };
    // The case with two quarter turns applied to up settles the order: X takes up to forward, then
    // Y takes forward to right. With Y first, up would stay put and end as forward.
    const Case cases[] = {
        {0, 90, 0, FixedVector3::forward(), 1, 0, 0},  // a quarter turn about up takes forward to right
        {90, 0, 0, FixedVector3::forward(), 0, -1, 0},
        {0, 0, 90, FixedVector3::right(), 0, 1, 0},
        {90, 90, 0, FixedVector3::up(), 1, 0, 0},     // x first, then y
        {0, 90, 90, FixedVector3::right(), 0, 1, 0},  // z first, then y leaves up alone
        {0, 45, 0, FixedVector3::right(), std::sqrt(0.5), 0, -std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        const FixedVector3 turned = FixedQuaternion::fromEuler(c.x, c.y, c.z) * c.input;
        EXPECT_LT(gap(turned, c.ex, c.ey, c.ez), 1e-7) << c.x << " " << c.y << " " << c.z << ": " << turned.toText();
    }
}

TEST(FixedRotation, IdentityIsExactAndTheZeroQuaternionIsNotIt) {
    EXPECT_TRUE(FixedQuaternion::identity().isIdentity());
    EXPECT_TRUE(FixedQuaternion::fromEuler(0, 0, 0).isIdentity());
    EXPECT_FALSE(FixedQuaternion().isIdentity());
    // Raw values with their lowest bits in use, so that even one step of rounding in the product
    // would show.
    const FixedVector3 v{Fixed::fromRaw(12345678901), -3, Fixed::fromRaw(-77)};
    EXPECT_EQ(FixedQuaternion::identity() * v, v);
}

TEST(FixedVector, IndexesTheComponentsAndRejectsOthers) {
    FixedVector3 v{1, 2, 3};
    // Writing through the index must change the vector itself: 1 + 2 + 7 makes the 10 expected
    // below.
    v[2] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], Fixed(10));
    EXPECT_THROW(v[3], base::OutOfRangeError);
    EXPECT_EQ(dot(v, {1, 1, 1}), Fixed(10));
    EXPECT_EQ(cross(FixedVector3::right(), FixedVector3::up()), FixedVector3::forward());
}

TEST(WideFixed, RoundsAsFixedDoesAndHoldsWhatFixedWouldWrap) {
    // Raw -7 times raw 3 is much less than one step, and negative, which is where two ways of
    // rounding would differ.
    const Fixed values[] = {Fixed::fromRaw(-7),     Fixed::fromRaw(3),           Fixed::fromFloat(-2.75),
                            Fixed::fromFloat(1e-6), Fixed::fromFloat(12345.678), Fixed::fromFloat(-0.3)};
    for (const Fixed a : values)
        for (const Fixed b : values) {
            EXPECT_EQ((WideFixed(a) * b).narrowed(), a * b) << a.toText() << " * " << b.toText();
            EXPECT_EQ((WideFixed(a) + b).narrowed(), a + b);
            EXPECT_EQ((WideFixed(a) - b).narrowed(), a - b);
        }

    const Fixed highest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Fixed lowest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_GT(lowest - Fixed(1), lowest + Fixed(1)) << "plain fixed point wraps";
    EXPECT_LT(WideFixed(lowest) - Fixed(1), WideFixed(lowest) + Fixed(1));
    // The full span from lowest to highest is 2^64 - 1 raw steps, twice what a signed 64-bit
    // number holds.
    EXPECT_EQ((WideFixed(highest) - lowest).raw(), (WideFixed::Raw{1} << 64) - 1);
    // The lowest value has no positive counterpart in 64 bits, so its absolute value exists only
    // in the wide form.
    EXPECT_EQ(abs(WideFixed(lowest)).raw(), WideFixed::Raw{1} << 63);
    EXPECT_EQ((WideFixed(highest) + highest).narrowed(), highest);
    EXPECT_EQ((WideFixed(lowest) - Fixed(1)).narrowed(), lowest);

    // Beyond 2^63 it saturates, so that order survives any product.
    WideFixed huge = highest;
    // The first squaring gives nearly 2^62 and the second passes 2^63, so from then on the value
    // sits at the limit.
    for (int i = 0; i < 6; ++i) huge = huge * huge;
    EXPECT_EQ(huge, huge + highest);
    // The minus applies before the product, so this multiplies the negative limit by the positive
    // one and must land on the negative limit again.
    EXPECT_EQ(-huge, -huge * huge);
    EXPECT_GT(huge, WideFixed(highest) * highest);  // just below 2^62, still exact
    EXPECT_EQ(
        (WideFixed(highest) * highest).raw(),
        (WideFixed::Raw{std::numeric_limits<std::int64_t>::max()} * std::numeric_limits<std::int64_t>::max()) >> 32);
    EXPECT_EQ(WideVector3(FixedVector3{lowest, 0, highest}).narrowed(), (FixedVector3{lowest, 0, highest}));
}

}  // namespace
}  // namespace host::fixed
