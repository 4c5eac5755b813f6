/*
 * Checks fixed-point matrices, normalisation and intersects(), the yes-or-no contact test for
 * boxes, balls, cylinders and capsules. A table of hand-placed pairs covers contact, tolerance and
 * extreme coordinates. The later tests generate many pairs and compare each answer with a distance
 * worked out separately in double. The two random ones use fixed seeds, skip pairs too close to
 * contact to call, and count what remains so that skipping cannot hollow them out.
 */
#include "host/fixed/convex_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "host/fixed/fixed_quaternion.h"

namespace host::fixed {
namespace {

Fixed f(double value) { return Fixed::fromFloat(value); }
FixedVector3 at(double x, double y, double z) { return {f(x), f(y), f(z)}; }

// Takes the angles as x, y, z in degrees, but fromYawPitchRoll wants yaw first, so y and x change
// places in the call.
FixedMatrix3 turned(int xDegrees, int yDegrees, int zDegrees) {
    return FixedMatrix3::fromYawPitchRoll(toRadians(yDegrees), toRadians(xDegrees), toRadians(zDegrees));
}

TEST(FixedMatrix, YawPitchRollTurnsAsTheEulerQuaternionDoes) {
    const int angles[][3] = {{0, 0, 0}, {0, 90, 0}, {90, 0, 0}, {0, 0, 90}, {30, -60, 45}, {170, 20, -100}};
    // Three components of different size and mixed sign, so that a swapped axis or a flipped sign
    // cannot go unnoticed.
    const FixedVector3 probe = at(0.3, -1.2, 2.5);
    for (const auto& [x, y, z] : angles) {
        const FixedMatrix3 m = turned(x, y, z);
        const FixedVector3 byMatrix = m * probe, byQuaternion = FixedQuaternion::fromEuler(x, y, z) * probe;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(byMatrix[i].toDouble(), byQuaternion[i].toDouble(), 1e-7) << x << " " << y << " " << z;
        // The transpose undoes the turn.
        const FixedVector3 back = m.transposeTimes(byMatrix);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(back[i].toDouble(), probe[i].toDouble(), 1e-7);
    }
    // Exact equality, with no tolerance: a zero turn must not leave rounding dust in the matrix.
    EXPECT_EQ(turned(0, 0, 0), FixedMatrix3::identity());
}

TEST(FixedVectorLength, NormalizedKeepsTheDirectionOfTinyAndLargeVectors) {
    // The squares of 3 and 4 raw steps are far smaller than one step of Fixed, so a length taken
    // directly from them would be zero and the direction lost.
    const FixedVector3 tiny = normalized({Fixed::fromRaw(3), Fixed::fromRaw(-4), 0});  // 3e-10 by 4e-10
    EXPECT_NEAR(tiny.x.toDouble(), 0.6, 1e-8);
    EXPECT_NEAR(tiny.y.toDouble(), -0.8, 1e-8);
    // Here the squares add up to 2.5e9, beyond the 2^31 that Fixed can hold, so a plain sum would
    // wrap.
    const FixedVector3 large = normalized({30000, 0, 40000});
    EXPECT_NEAR(large.x.toDouble(), 0.6, 1e-8);
    EXPECT_NEAR(large.z.toDouble(), 0.8, 1e-8);
    // A zero vector has no direction, and comes back as zero instead of causing a division by
    // zero.
    EXPECT_EQ(normalized({}), FixedVector3::zero());
}

// The shape is taken by value, so placing a shared cube or ball leaves the original at its own
// position for the next case.
ConvexShape placed(ConvexShape shape, const FixedVector3& position, const FixedMatrix3& orientation = {}) {
    shape.position = position;
    shape.orientation = orientation;
    return shape;
}

TEST(ConvexPair, TouchingCountsAndAGapSeparates) {
    // A box is given by full edge lengths: this cube reaches 0.5 from its centre, which is why two
    // of them touch at distance 1.
    const ConvexShape cube = ConvexShape::box({1, 1, 1});
    const ConvexShape ball = ConvexShape::sphere(half);
    // The flat ends lie at y = 1 and -1. A ball of radius 0.5 at (0.8, 1.3) is 0.3 out and 0.3 up
    // from the rim, about 0.42 away, and touches; at (0.9, 1.4) it is about 0.57 away and does
    // not.
    const ConvexShape can = ConvexShape::cylinder(2, half);
    // The length 2 runs between the centres of the round ends, so the pill reaches y = 1.5 where
    // the can stops at 1. A ball at y = 1.9 therefore touches the pill but not the can.
    const ConvexShape pill = ConvexShape::capsule(2, half);
    // A quarter turn about Z lays the long Y axis along X.
    const FixedMatrix3 onItsSide = turned(0, 0, 90);
    // The top face lies at y = 1, so a ball of radius 0.5 rests on it at y = 1.5; the cases sit
    // 0.1 to either side.
    const ConvexShape ground = ConvexShape::box({1000, 2, 1000});
    const ConvexShape plain = ConvexShape::box({200'000, 2, 200'000});
    // A turn about Y only, so the top face stays level and a ball at y = 1.6 is still 0.1 clear.
    const FixedMatrix3 tilted = turned(0, 20, 0);
    struct Case {
        const char* what;
        ConvexShape a, b;
        bool touching;
    };
    // A gap of 5e-7 still counts as touching and one of 1e-5 does not, so the tolerance lies
    // between them. The turned cube reaches 0.707 along X and Z, past the other cube's corner at
    // (0.7, 0.7), so their bounding boxes overlap although the cubes do not. The balls at opposite
    // ends are 4e9 apart, a difference that Fixed itself cannot hold.
    const Case cases[] = {
        {"cubes 1 apart touch", cube, placed(cube, at(1, 0, 0)), true},
        {"cubes within the tolerance", cube, placed(cube, at(1.0000005, 0, 0)), true},
        {"cubes 1.00001 apart", cube, placed(cube, at(1.00001, 0, 0)), false},
        {"cubes sharing a corner", cube, placed(cube, at(1, -1, 1)), true},
        {"turned cube misses the corner", placed(cube, {}, turned(0, 45, 0)), placed(cube, at(1.2, 0, 1.2)), false},
        {"turned cube reaches the corner", placed(cube, {}, turned(0, 45, 0)), placed(cube, at(0.7, 0, 0.7)), true},
        {"one inside the other", placed(ConvexShape::box({4, 4, 4}), at(0.1, 0, 0)), ball, true},
        {"same centre", ball, ball, true},
        {"far apart", cube, placed(ball, at(1000, -500, 2000)), false},
        {"balls touch", ball, placed(ball, at(0, 0.6, 0.8)), true},
        {"balls a hair apart", ball, placed(ball, at(0, 0.6, 0.8001)), false},
        {"ball on the can's cap", can, placed(ball, at(0, 1.4, 0)), true},
        {"ball above the can's cap", can, placed(ball, at(0, 1.6, 0)), false},
        {"ball at the can's side", can, placed(ball, at(0, 0, 0.95)), true},
        {"ball off the can's side", can, placed(ball, at(0, 0, 1.05)), false},
        {"ball near the can's rim", can, placed(ball, at(0.8, 1.3, 0)), true},
        {"ball just off the can's rim", can, placed(ball, at(0.9, 1.4, 0)), false},
        {"ball on the pill's cap", pill, placed(ball, at(0, 1.9, 0)), true},
        {"ball where a can would end", placed(can, {}), placed(ball, at(0, 1.9, 0)), false},
        {"ball near the pill's rounded end", pill, placed(ball, at(0.8, 1.3, 0)), true},
        {"ball clear of the pill's rounded end", pill, placed(ball, at(0.75, 1.75, 0)), false},
        {"pills side by side", pill, placed(pill, at(1, 0.5, 0)), true},
        {"pill across the other's end", pill, placed(pill, at(0, 2, 0), onItsSide), true},
        {"pill just above the other's end", pill, placed(pill, at(0, 2.01, 0), onItsSide), false},
        {"can lying on a cube", placed(can, at(0, 1, 0), onItsSide), cube, true},
        {"can lying above a cube", placed(can, at(0, 1.01, 0), onItsSide), cube, false},
        {"long box stood up reaches", placed(ConvexShape::box(at(4, 0.2, 0.2)), {}, onItsSide),
         placed(ball, at(0, 2.4, 0)), true},
        {"long box lying does not", placed(ConvexShape::box(at(4, 0.2, 0.2)), {}), placed(ball, at(0, 2.4, 0)), false},
        {"turned can misses", placed(can, {}, turned(90, 0, 0)), placed(ball, at(0, 1.2, 0)), false},
        {"turned can reaches", placed(can, {}, turned(90, 0, 0)), placed(ball, at(0, 0, 1.4)), true},
        // Large and distant shapes: the search multiplies lengths, which must not leave the number's range.
        {"ball resting off-centre on a ground box", ground, placed(ball, at(400, 1.4, 300)), true},
        {"ball just above a ground box", ground, placed(ball, at(-420, 1.6, -300)), false},
        {"ball just above a turned ground box", placed(ground, {}, tilted), placed(ball, at(-420, 1.6, -300)), false},
        {"ball on a plain of 200 km", plain, placed(ball, at(90'000, 1.49, -70'000)), true},
        {"ball above a plain of 200 km", plain, placed(ball, at(90'000, 1.51, -70'000)), false},
        {"big balls overlap", ConvexShape::sphere(300), placed(ConvexShape::sphere(300), at(300, 200, 300)), true},
        {"big balls apart", ConvexShape::sphere(300), placed(ConvexShape::sphere(300), at(400, 300, 400)), false},
        {"a pair a billion units out", placed(ball, at(1e9, 0, -1e9)), placed(ball, at(1e9 + 0.9, 0, -1e9)), true},
        {"balls at opposite ends of the range", placed(ball, at(2e9, 0, 0)), placed(ball, at(-2e9, 0, 0)), false},
        {"a mirrored box keeps its size", ConvexShape::box({-1, 1, -1}), placed(ball, at(0.9, 0, 0)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intersects(c.a, c.b), c.touching) << c.what;
        // The answer must not depend on which shape is passed first, so each case is asked both
        // ways.
        EXPECT_EQ(intersects(c.b, c.a), c.touching) << c.what << ", the other way round";
    }
}

TEST(ConvexPair, BallsAgreeWithTheirDistanceAwayFromContact) {
    // Two balls overlap exactly when their centres are closer than the sum of the radii; the search over a curved
    // difference must find that on every side, not only along an axis.
    const ConvexShape a = ConvexShape::sphere(f(0.7));
    for (int i = 0; i < 400; ++i) {
        // The distance runs from 0.5 to 1.67 in steps of 0.03: 1.19 is the last that overlaps and
        // 1.22 the first that does not. The angles keep advancing over the ten passes, so the same
        // distance returns in other directions.
        const double theta = i * 0.37, phi = i * 0.11, distance = 0.5 + (i % 40) * 0.03;  // never within 0.01 of 1.2
        const ConvexShape b =
            placed(ConvexShape::sphere(f(0.5)), at(distance * std::sin(phi) * std::cos(theta), distance * std::cos(phi),
                                                   distance * std::sin(phi) * std::sin(theta)));
        EXPECT_EQ(intersects(a, b), distance < 1.2) << i;
    }
}

TEST(ConvexPair, BallsAgreeWithTheirDistanceToTurnedBoxesAndPills) {
    // The distance from the ball's centre to the other shape, in the other shape's own frame, decides the answer. The
    // same scene blown up to thousands of units, or moved far from the origin, must give the same answers: the search
    // multiplies lengths together, and at that size an unguarded product of three or four of them leaves the range.
    struct Scale {
        double factor, offset;
    };
    // The factor stretches sizes and the distance between the shapes alike, while the offset moves
    // both together along X and Z. Neither changes who touches whom.
    for (const auto [factor, offset] : {Scale{1, 0}, Scale{2000, 0}, Scale{1, 1e9}, Scale{300, -2e6}}) {
        // Seeding again for each scale repeats the same draws, so trial 17 is the same scene at
        // every scale and a failure can be compared across them.
        std::mt19937 random(99);
        std::uniform_real_distribution<double> position(-1.5, 1.5), angle(-180, 180), size(0.2, 1.5);
        int touching = 0, apart = 0;
        for (int trial = 0; trial < 3000; ++trial) {
            const bool pill = trial % 2 != 0;
            const double a = size(random) * factor, b = size(random) * factor, c = size(random) * factor;
            const double radius = size(random) / 2 * factor;
            ConvexShape other = pill ? ConvexShape::capsule(f(a), f(b / 2)) : ConvexShape::box(at(a, b, c));
            other.position = at(offset, 0, offset);
            other.orientation = FixedMatrix3::fromYawPitchRoll(f(angle(random) * std::numbers::pi / 180),
                                                               f(angle(random) * std::numbers::pi / 180),
                                                               f(angle(random) * std::numbers::pi / 180));
            // Kept apart from the absolute position so that the expected distance is computed from
            // small numbers, even when the pair stands 1e9 from the origin.
            const FixedVector3 relative =
                at(position(random) * factor, position(random) * factor, position(random) * factor);
            const ConvexShape ball = placed(ConvexShape::sphere(f(radius)), other.position + relative);
            // The ball's centre in the other's frame, in double.
            double local[3];
            // Dot products with the orientation's columns undo the turn. They are done in double,
            // so the expected answer does not lean on the fixed-point products used by the code
            // under test.
            for (std::size_t i = 0; i < 3; ++i) {
                local[i] = 0;
                for (std::size_t k = 0; k < 3; ++k)
                    local[i] += other.orientation.columns[i][k].toDouble() * relative[k].toDouble();
            }
            double distance;
            if (pill) {
                // Clamping the height gives the nearest point on the pill's inner segment. With a
                // = 1 and a local height of 0.8, it is the end at 0.5, leaving 0.3 of height in
                // the distance.
                const double y = std::clamp(local[1], -a / 2, a / 2);
                distance = std::hypot(local[0], local[1] - y, local[2]) - b / 2;
            } else {
                const double half[3] = {a / 2, b / 2, c / 2};
                double squared = 0;
                for (int i = 0; i < 3; ++i) {
                    // Only the part beyond a face counts. With half sizes of 0.5, a centre at
                    // (0.8, 0.9, 0.1) is outside by 0.3, 0.4 and 0, so its distance is 0.5. A
                    // centre inside the box gives 0, and the gap is then minus the radius.
                    const double outside = std::max(std::abs(local[i]) - half[i], 0.0);
                    squared += outside * outside;
                }
                distance = std::sqrt(squared);
            }
            const double gap = distance - radius;
            // Too close to contact for rounding and tolerance to leave a definite answer. The
            // margin grows with the scene: 1e-4 at factor 1, 0.2 at factor 2000.
            if (std::abs(gap) < 1e-4 * factor) continue;
            EXPECT_EQ(intersects(other, ball), gap < 0)
                << (pill ? "pill" : "box") << " trial " << trial << " gap " << gap << " at scale " << factor;
            ++(gap < 0 ? touching : apart);
        }
        // Both answers have to come up often, or a test that always said one of them could nearly
        // pass.
        EXPECT_GT(touching, 300) << factor;
        EXPECT_GT(apart, 300) << factor;
    }
}

TEST(ConvexPair, BallsJustClearOfCurvedSidesAreApart) {
    // Near contact the search creeps along a curved side, one step at a time: a ball a hair from a cylinder's rim
    // or a pill's end must still be found apart, not taken for touching when the steps run out.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> turn(-std::numbers::pi, std::numbers::pi), size(0.05, 2), unit(0, 1);
    int checked = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const double length = size(random), radius = size(random) / 2, ball = size(random) / 4;
        const bool pill = trial % 2 != 0;
        // Remainders 0 and 1 leave a gap, 2 and 3 an overlap. Together with the odd and even split
        // above, cans and pills each get both.
        const double gap = trial % 4 < 2 ? 3e-5 : -3e-5;
        ConvexShape other =
            pill ? ConvexShape::capsule(f(length), f(radius)) : ConvexShape::cylinder(f(length), f(radius));
        other.orientation = FixedMatrix3::fromYawPitchRoll(f(turn(random)), f(turn(random)), f(turn(random)));
        // A direction out of the rim (or the pill's end) at some height, and the ball that far out along it.
        const double around = turn(random), up = unit(random) * std::numbers::pi / 2;
        const double out[3] = {std::cos(around) * std::cos(up), std::sin(up), std::sin(around) * std::cos(up)};
        // For a can the walk starts on the rim and covers the ball's radius plus the gap. For a
        // pill it starts at the end's centre and covers the pill's radius as well: 0.5 and 0.2
        // with a gap of 3e-5 make 0.70003.
        const double rim = pill ? 0 : radius, reach = (pill ? radius : 0) + ball + gap;
        const FixedVector3 local = at(std::cos(around) * rim + out[0] * reach, length / 2 + out[1] * reach,
                                      std::sin(around) * rim + out[2] * reach);
        const ConvexShape placedBall = placed(ConvexShape::sphere(f(ball)), other.orientation * local);
        // The gap again, from where the ball's centre ended up in fixed point.
        const FixedVector3 back = other.orientation.transposeTimes(placedBall.position);
        const double x = back.x.toDouble(), y = back.y.toDouble(), z = back.z.toDouble();
        const double height = std::max(std::abs(y) - length / 2, 0.0);
        // A pill is measured from its inner segment, less both radii. A can is measured by how far
        // the centre lies beyond its side and beyond its end, less the ball's radius.
        const double actual = pill ? std::hypot(x, height, z) - radius - ball
                                   : std::hypot(std::max(std::hypot(x, z) - radius, 0.0), height) - ball;
        // Conversion to fixed point shifts the gap slightly; a trial that has lost half of its
        // 3e-5 is left out.
        if (std::abs(actual) < 1.5e-5) continue;
        EXPECT_EQ(intersects(other, placedBall), actual < 0)
            << (pill ? "pill" : "can") << " trial " << trial << " gap " << actual;
        ++checked;
    }
    // More than 2500 of the 3000 trials must survive the skipping above.
    EXPECT_GT(checked, 2500);
}

}  // namespace
}  // namespace host::fixed
