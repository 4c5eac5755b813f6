#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "extras/fixed_point/fixed_point_bounds.h"

namespace ovix::extras {
namespace {

using host::Fixed;
using host::FixedQuaternion;
using host::FixedVector3;
using host::fixed::half;
using Box = ObbIntersects::ObbBox;

Fixed f(double value) { return Fixed::fromFloat(value); }
FixedVector3 v(double x, double y, double z) { return {f(x), f(y), f(z)}; }

Box cube(const FixedVector3& center, const FixedQuaternion& rotation = FixedQuaternion::identity()) {
    return {center, rotation, v(0.5, 0.5, 0.5)};
}

TEST(ObbIntersects, TouchingCountsAndTheToleranceIsOneMillionth) {
    const struct {
        double apart;
        bool intersects;
    } cases[] = {{0.5, true}, {1.0, true}, {1.000001, true}, {1.00001, false}, {2, false}};
    for (const auto& c : cases)
        for (const std::size_t axis : {0, 1, 2}) {
            FixedVector3 center;
            center[axis] = f(c.apart);
            EXPECT_EQ(ObbIntersects::IntersectBoxBox(cube({}), cube(center)), c.intersects)
                << c.apart << " on " << axis;
            EXPECT_EQ(ObbIntersects::IntersectBoxBox(cube(center), cube({})), c.intersects) << c.apart << " back";
        }
}

TEST(ObbIntersects, ATurnedCubeMissesWhatItsEnclosureWouldHit) {
    const Box turned = cube({}, FixedQuaternion::fromEuler(0, 45, 0));
    EXPECT_FALSE(ObbIntersects::IntersectBoxBox(turned, cube(v(1.2, 0, 1.2))));
    EXPECT_FALSE(ObbIntersects::IntersectBoxBox(cube(v(1.2, 0, 1.2)), turned));
    EXPECT_TRUE(ObbIntersects::IntersectBoxBox(turned, cube(v(1.2, 0, 0))));  // its corner reaches 0.707 on x
    EXPECT_FALSE(ObbIntersects::IntersectBoxBox(turned, cube(v(1.3, 0, 0))));
}

// A reference in double that projects every corner onto each of the fifteen axes.
struct Reference {
    struct Frame {
        std::array<std::array<double, 3>, 3> axes;
        std::array<double, 3> center, extents;
    };

    static std::array<double, 3> turn(const FixedQuaternion& q, std::array<double, 3> p) {
        const double x = q.x.toDouble(), y = q.y.toDouble(), z = q.z.toDouble(), w = q.w.toDouble();
        const std::array<double, 3> t{2 * (y * p[2] - z * p[1]), 2 * (z * p[0] - x * p[2]), 2 * (x * p[1] - y * p[0])};
        return {p[0] + w * t[0] + (y * t[2] - z * t[1]), p[1] + w * t[1] + (z * t[0] - x * t[2]),
                p[2] + w * t[2] + (x * t[1] - y * t[0])};
    }
    static Frame frame(const Box& box) {
        Frame frame;
        for (int i = 0; i < 3; ++i) {
            std::array<double, 3> unit{};
            unit[i] = 1;
            frame.axes[i] = turn(box.rotation, unit);
            frame.center[i] = box.center[i].toDouble();
            frame.extents[i] = box.extents[i].toDouble();
        }
        return frame;
    }
    static double dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    }
    static std::pair<double, double> project(const Frame& box, const std::array<double, 3>& axis) {
        double low = INFINITY, high = -INFINITY;
        for (int corner = 0; corner < 8; ++corner) {
            std::array<double, 3> p = box.center;
            for (int i = 0; i < 3; ++i) {
                const double sign = corner >> i & 1 ? 1 : -1;
                for (int k = 0; k < 3; ++k) p[k] += sign * box.extents[i] * box.axes[i][k];
            }
            low = std::min(low, dot(p, axis));
            high = std::max(high, dot(p, axis));
        }
        return {low, high};
    }

    /// The gap between the boxes along each axis, in the order of the test; negative where they overlap.
    static std::array<double, 15> gaps(const Box& a, const Box& b) {
        const Frame fa = frame(a), fb = frame(b);
        std::array<std::array<double, 3>, 15> axes;
        for (int i = 0; i < 3; ++i) axes[i] = fa.axes[i], axes[3 + i] = fb.axes[i];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const auto& p = fa.axes[i];
                const auto& q = fb.axes[j];
                std::array<double, 3> c{p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                                        p[0] * q[1] - p[1] * q[0]};
                const double length = std::sqrt(dot(c, c));
                for (double& component : c) component = length < 1e-9 ? 0 : component / length;
                axes[6 + 3 * i + j] = c;
            }
        std::array<double, 15> result;
        for (int k = 0; k < 15; ++k) {
            const auto [lowA, highA] = project(fa, axes[k]);
            const auto [lowB, highB] = project(fb, axes[k]);
            result[k] = dot(axes[k], axes[k]) == 0 ? -1 : std::max(lowB - highA, lowA - highB);
        }
        return result;
    }
};

TEST(ObbIntersects, AgreesWithCornerProjectionAwayFromContactOnEveryAxis) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> position(-3, 3), extent(0.05, 2), angle(-180, 180);
    std::array<int, 15> firstSeparating{};
    int overlapping = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const Box a{v(position(random), position(random), position(random)),
                    FixedQuaternion::fromEuler(f(angle(random)), f(angle(random)), f(angle(random))),
                    v(extent(random), extent(random), extent(random))};
        const Box b{v(position(random), position(random), position(random)),
                    FixedQuaternion::fromEuler(f(angle(random)), f(angle(random)), f(angle(random))),
                    v(extent(random) * 0.2, extent(random), extent(random) * 0.2)};
        const std::array<double, 15> gaps = Reference::gaps(a, b);
        const double widest = *std::max_element(gaps.begin(), gaps.end());
        if (std::abs(widest) < 1e-4) continue;  // too near contact for a fair comparison
        const bool separate = widest > 0;
        ASSERT_EQ(ObbIntersects::IntersectBoxBox(a, b), !separate) << "trial " << trial;
        if (!separate) ++overlapping;
        for (int k = 0; k < 15 && separate; ++k)
            if (gaps[k] > 0) {
                ++firstSeparating[k];
                break;
            }
    }
    EXPECT_GT(overlapping, 100);
    for (int k = 0; k < 15; ++k) EXPECT_GT(firstSeparating[k], 0) << "axis " << k + 1 << " never decided";
}

// The ends of the range. Boxes there are as valid as any other; only their sums and differences leave the range.
const Fixed lowest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::min());   // -2^31
const Fixed highest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::max());  // 2^31 - 2^-32
const Fixed quarter = Fixed::fromRaw(std::int64_t{1} << 30);
const Fixed whole30 = Fixed(1 << 30);
/// A half turn about up, which turns each axis exactly onto an axis.
const FixedQuaternion halfTurn{0, 1, 0, 0};

using Exact = __int128;

FixedVector3 along(std::size_t axis, Fixed value, Fixed others = {}) {
    FixedVector3 vector{others, others, others};
    vector[axis] = value;
    return vector;
}

// Exact answers for boxes whose axes lie along the world's axes: they overlap when, on every axis, the distance of
// their centres is at most the sum of their half sizes. Each case is far enough from contact that neither the
// test's tolerance of a millionth of the sizes nor its rounding can decide it.
bool exactlyOverlap(const Box& a, const Box& b) {
    bool overlap = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const Exact distance = Exact{b.center[i].raw()} - a.center[i].raw();
        const Exact reach = Exact{a.extents[i].raw()} + b.extents[i].raw();
        const Exact gap = (distance < 0 ? -distance : distance) - reach;
        const double sizes = a.extents[0].toDouble() + a.extents[1].toDouble() + a.extents[2].toDouble() +
                             b.extents[0].toDouble() + b.extents[1].toDouble() + b.extents[2].toDouble();
        // The tolerance only ever widens the boxes, and rounding shrinks them by a few units of the last place.
        EXPECT_GT(std::abs(static_cast<double>(gap) * 0x1p-32), gap > 0 ? 4e-6 * sizes : 1e-3)
            << "too near contact on " << i;
        overlap = overlap && gap <= 0;
    }
    return overlap;
}

TEST(ObbIntersects, BoxesAtTheEndsOfTheRangeGetTheGeometricAnswer) {
    const Fixed one = 1;
    const struct {
        const char* name;
        Fixed centerA, extentA, centerB, extentB;
    } cases[] = {
        {"one at the lowest end, one at the origin", lowest, one, {}, one},
        {"at both ends, which no difference can hold", lowest, one, highest - quarter, one},
        {"halves of 2^30 one apart", {}, whole30, one, whole30},
        {"halves of 2^30 well within their reach", lowest + whole30, whole30, highest - whole30 - 100000, whole30},
        {"halves of 2^30 just beyond their reach", lowest + whole30 - 50000, whole30, highest - whole30 + 50000,
         whole30},
        {"the largest half size from the lowest end", lowest, highest, Fixed(-(1 << 30)), one},
        {"the largest half size, beyond its reach", lowest, highest, whole30, one},
        {"the largest half sizes, half a range apart", lowest, highest, {}, highest},
        {"unit cubes apart", {}, half, Fixed(3) * half, half},
        {"unit cubes overlapping", {}, half, half, half},
    };
    for (const auto& c : cases)
        for (const std::size_t axis : {0, 1, 2}) {
            const Box a{along(axis, c.centerA), FixedQuaternion::identity(), along(axis, c.extentA, one)};
            for (const FixedQuaternion& turn : {FixedQuaternion::identity(), halfTurn}) {
                const Box b{along(axis, c.centerB), turn, along(axis, c.extentB, one)};
                const bool expected = exactlyOverlap(a, b);
                EXPECT_EQ(ObbIntersects::IntersectBoxBox(a, b), expected) << c.name << " on " << axis;
                EXPECT_EQ(ObbIntersects::IntersectBoxBox(b, a), expected) << c.name << " on " << axis << ", back";
            }
        }
}

/// Splitmix64: the same cases on every machine and with every standard library.
struct Cases {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = state += 0x9e3779b97f4a7c15;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    /// Uniform in [-span, span].
    Fixed within(Fixed span) {
        const auto range = static_cast<std::uint64_t>(span.raw()) * 2 + 1;
        return Fixed::fromRaw(static_cast<std::int64_t>(next() % range) - span.raw());
    }
    FixedVector3 vector(Fixed span) { return {within(span), within(span), within(span)}; }
    FixedVector3 size(Fixed span) {
        const FixedVector3 v = vector(span);
        return {host::fixed::abs(v.x), host::fixed::abs(v.y), host::fixed::abs(v.z)};
    }
    FixedQuaternion rotation() {
        if (next() % 4 == 0) return FixedQuaternion::identity();
        const Fixed z = within(180), y = within(180), x = within(180);
        return FixedQuaternion::fromEuler(x, y, z);
    }
};

// Away from the ends of the range every answer, hit points included, is what it has always been: lock-step peers of
// older builds must agree with this one. The digest was taken from the plain fixed-point arithmetic.
TEST(FixedPointBounds, AwayFromTheEndsEveryAnswerStaysAsItWas) {
    Cases cases{20261229};
    std::uint64_t digest = 14695981039346656037u;
    const auto mix = [&digest](std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) digest = (digest ^ (value >> shift & 0xff)) * 1099511628211u;
    };
    int overlaps = 0;
    for (const Fixed scale : {Fixed(4), Fixed(1 << 10), Fixed(1 << 28)}) {
        for (int trial = 0; trial < 4000; ++trial) {
            const Fixed near = scale * half * half;
            // One draw a statement: a machine may take a call's arguments in any order.
            FixedPointBounds a, b;
            const FixedQuaternion turnA = cases.rotation();
            const FixedVector3 sizeA = cases.size(scale * half), centreA = cases.vector(scale);
            a.setHalfSizeBounds(centreA, sizeA, turnA);
            const FixedQuaternion turnB = cases.rotation();
            const FixedVector3 sizeB = cases.size(scale * half), offsetB = cases.vector(scale);
            b.setHalfSizeBounds(a.pos() + offsetB, sizeB, turnB);
            const Box boxA{a.pos(), a.rotation(), a.halfSize()}, boxB{b.pos(), b.rotation(), b.halfSize()};
            const FixedVector3 point = a.pos() + cases.vector(near);
            FixedVector3 hit;
            const bool answers[] = {ObbIntersects::IntersectBoxBox(boxA, boxB), a.Contains(point),
                                    a.ContainsWithOutY(point), a.Intersects(b, hit)};
            for (const bool answer : answers) mix(answer);
            for (std::size_t i = 0; i < 3; ++i) mix(static_cast<std::uint64_t>(hit[i].raw()));
            overlaps += answers[0];
        }
    }
    EXPECT_GT(overlaps, 1000);
    EXPECT_EQ(digest, 8305212292392100452u);
}

TEST(FixedPointBounds, LimitsBeyondTheRangeStillHoldWhatTheyHold) {
    const Fixed one = 1, two = 2;
    const struct {
        const char* name;
        Fixed pos, halfSize, point;
    } cases[] = {
        {"a face beyond the highest end", highest - one, two, highest},
        {"a face beyond the lowest end", lowest + one, two, lowest},
        {"the largest half size at the lowest end", lowest, highest, -one},
        {"the largest half size, a point beyond it", lowest, highest, highest},
        {"a point beyond a face that is in range", highest - Fixed(4), one, highest},
    };
    for (const auto& c : cases)
        for (const std::size_t axis : {0, 1, 2})
            for (const FixedQuaternion& turn : {FixedQuaternion::identity(), halfTurn}) {
                FixedPointBounds bounds;
                bounds.setHalfSizeBounds(along(axis, c.pos), along(axis, c.halfSize, one), turn);
                const Exact distance = Exact{c.point.raw()} - c.pos.raw();
                const bool inside = (distance < 0 ? -distance : distance) <= c.halfSize.raw();
                EXPECT_EQ(bounds.Contains(along(axis, c.point)), inside) << c.name << " on " << axis;
                FixedVector3 high = along(axis, c.point);
                high.y = Fixed(1000);
                if (axis != 1) {
                    EXPECT_EQ(bounds.ContainsWithOutY(high), inside) << c.name << " on " << axis << ", high";
                }
            }

    // Offsets that reach below the range: nothing that the format holds lies under the upper face.
    FixedPointBounds under;
    under.setBounds(along(0, lowest), v(2, 2, 2), FixedQuaternion::identity(), v(-2, -1, -1), v(-1, 1, 1));
    EXPECT_FALSE(under.Contains(along(0, lowest)));
    EXPECT_FALSE(under.Contains(along(0, highest)));
}

TEST(FixedPointBounds, OverlapsAtTheEndsOfTheRangeHitTheirMiddle) {
    FixedPointBounds a, b;
    FixedVector3 hit;
    for (const FixedQuaternion& turn : {FixedQuaternion::identity(), halfTurn}) {
        a.setHalfSizeBounds(along(0, highest - Fixed(4)), along(0, Fixed(2), 1), turn);
        b.setHalfSizeBounds(along(0, highest - Fixed(3)), v(1, 1, 1));
        EXPECT_TRUE(a.Intersects(b, hit));
        EXPECT_EQ(hit, along(0, highest - Fixed(3)));
        EXPECT_TRUE(b.Intersects(a));

        a.setHalfSizeBounds(along(2, lowest + Fixed(1)), v(2, 2, 2), turn);
        b.setHalfSizeBounds(along(2, lowest), v(1, 1, 1));
        EXPECT_TRUE(a.Intersects(b, hit));
        EXPECT_EQ(hit, along(2, lowest));  // the middle of an overlap that starts below the range

        b.setHalfSizeBounds(along(2, highest), v(1, 1, 1));
        EXPECT_FALSE(a.Intersects(b));
        EXPECT_FALSE(b.Intersects(a));
    }
}

TEST(FixedPointBounds, ContainmentIncludesFacesAndSnapsNearZero) {
    FixedPointBounds bounds;
    bounds.setHalfSizeBounds(v(1, 0, 0), v(1, 1, 1));
    EXPECT_TRUE(bounds.Contains(v(2, 1, -1)));  // a corner
    EXPECT_TRUE(bounds.Contains(v(0, 0, 0)));
    EXPECT_FALSE(bounds.Contains(v(2.001, 0, 0)));
    EXPECT_FALSE(bounds.Contains(v(-0.001, 0, 0)));

    FixedPointBounds above;
    above.setBounds(v(0, 0, 0), v(2, 2, 2), FixedQuaternion::identity(), v(0, 0, 0), v(1, 1, 1));
    EXPECT_EQ(above.halfSize(), v(1, 1, 1));
    EXPECT_TRUE(above.Contains(v(-0.00005, 0.5, 0.5)));  // tested as 0
    EXPECT_FALSE(above.Contains(v(-0.0002, 0.5, 0.5)));
}

TEST(FixedPointBounds, TurnedBoundsStayWithinTheirUnturnedLimits) {
    FixedPointBounds turned;
    turned.setHalfSizeBounds({}, v(1, 1, 0.2), FixedQuaternion::fromEuler(0, 90, 0));
    // Turned a quarter about up, the box reaches 1 along z, beyond its unturned limit of 0.2.
    EXPECT_FALSE(turned.Contains(v(0, 0, 0.6)));
    EXPECT_TRUE(turned.Contains(v(0.1, 0, 0.1)));
    EXPECT_FALSE(turned.Contains(v(0.8, 0, 0)));  // inside the limits, outside the turned box
    EXPECT_TRUE(turned.ContainsWithOutY(v(0.1, 500, 0.1)));
    EXPECT_TRUE(turned.ContainsWithOutY(v(0.1, -500, 0.1)));
    EXPECT_FALSE(turned.ContainsWithOutY(v(0.8, 0, 0)));

    FixedPointBounds reaching;
    reaching.setHalfSizeBounds(v(0, 0, 0.8), v(0.1, 0.1, 0.1));
    EXPECT_FALSE(turned.Intersects(reaching));  // the turned box reaches it, its limits do not
    reaching.setHalfSizeBounds(v(0, 0, 0.25), v(0.1, 0.1, 0.1));
    EXPECT_TRUE(turned.Intersects(reaching));
    turned.setRotation(FixedQuaternion::fromEuler(0, 0, 90));
    EXPECT_TRUE(turned.ContainsWithOutY(v(0.1, 0, 0.1)));
}

TEST(FixedPointBounds, IntersectsWritesTheMiddleOfTheOverlapEitherWay) {
    FixedPointBounds a, b;
    a.setHalfSizeBounds({}, v(1, 1, 1));
    b.setHalfSizeBounds(v(1.5, 0, 0), v(1, 1, 1));
    FixedVector3 hit;
    EXPECT_TRUE(a.Intersects(b, hit));
    EXPECT_EQ(hit, v(0.75, 0, 0));

    b.setHalfSizeBounds(v(5, 0, 0), v(1, 1, 1));
    EXPECT_FALSE(a.Intersects(b, hit));
    EXPECT_EQ(hit, v(2.5, 0, 0));
}

TEST(FixedPointBounds, ACopyTurnsAndMovesApartFromItsOriginal) {
    FixedPointBounds original;
    original.setHalfSizeBounds({}, v(1, 1, 0.2), FixedQuaternion::fromEuler(0, 90, 0));
    FixedPointBounds copy = original;
    copy.setRotation(FixedQuaternion::fromEuler(0, 0, 90));
    FixedPointBounds assigned;
    assigned = original;
    assigned.setHalfSizeBounds(v(0, 0, 0.8), v(0.1, 0.1, 0.1), FixedQuaternion::fromEuler(0, 10, 0));
    // Still the box turned about up: inside its limits, outside the turned box.
    EXPECT_FALSE(original.Contains(v(0.8, 0, 0)));
    EXPECT_TRUE(original.Contains(v(0.1, 0, 0.1)));
    EXPECT_TRUE(copy.Contains(v(0.8, 0, 0.1)));  // turned about forward, it lies along x again
    EXPECT_TRUE(assigned.Contains(v(0, 0, 0.8)));
}

TEST(FixedPointBounds, ANewOneIsZeroWithAZeroRotation) {
    const FixedPointBounds bounds;
    EXPECT_EQ(bounds.rotation(), FixedQuaternion());
    EXPECT_TRUE(bounds.ContainsWithOutY({}));  // not the identity, so the oriented test answers
    EXPECT_FALSE(bounds.Contains(v(0.5, 0, 0)));
}

}  // namespace
}  // namespace ovix::extras
