/*
 * Measures fixed-point collision tests on random boxes: the oriented-box test, queries on bounds,
 * and the search over pairs of convex shapes. Each loop takes two neighbouring entries, steps on
 * by two and wraps around at the end, so the number of entries has to be even. The oriented-box
 * test also exists here in double, and the fixed-point one may take at most three times as long.
 */
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "extras/fixed_point/fixed_point_bounds.h"
#include "host/fixed/convex_shape.h"
#include "support/figures.h"

namespace {

using host::Fixed;
using host::FixedQuaternion;
using host::FixedVector3;
using ovix::extras::FixedPointBounds;
using ovix::extras::ObbIntersects;

constexpr std::size_t pairCount = 1024;

std::vector<ObbIntersects::ObbBox> randomBoxes() {
    // The constant seed makes every call return the same boxes, so the fixed-point and the double
    // test see the same pairs.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(-2, 2), extent(0.1, 1.5), angle(-180, 180);
    const auto f = [](double value) { return Fixed::fromFloat(value); };
    std::vector<ObbIntersects::ObbBox> boxes;
    for (std::size_t i = 0; i < 2 * pairCount; ++i)
        boxes.push_back({{f(position(random)), f(position(random)), f(position(random))},
                         FixedQuaternion::fromEuler(f(angle(random)), f(angle(random)), f(angle(random))),
                         {f(extent(random)), f(extent(random)), f(extent(random))}});
    return boxes;
}

// The same test in double, step for step, as the yardstick of what fixed point costs.
struct DoubleBox {
    std::array<double, 3> center, extents;
    std::array<double, 4> rotation;
};

// Rotates p by the unit quaternion q without building a matrix: t is twice the cross product of
// q's vector part and p, and the result is p + w * t plus the cross product of the vector part and
// t. For a half turn about z, q is (0, 0, 1, 0); p = (1, 0, 0) gives t = (0, 2, 0) and the result
// (-1, 0, 0).
std::array<double, 3> turn(const std::array<double, 4>& q, const std::array<double, 3>& p) {
    const auto [x, y, z, w] = q;
    const std::array<double, 3> t{2 * (y * p[2] - z * p[1]), 2 * (z * p[0] - x * p[2]), 2 * (x * p[1] - y * p[0])};
    return {p[0] + w * t[0] + (y * t[2] - z * t[1]), p[1] + w * t[1] + (z * t[0] - x * t[2]),
            p[2] + w * t[2] + (x * t[1] - y * t[0])};
}

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Separating-axis test: the boxes are apart if, along one of 15 axes, their centres lie further
// apart than their projected extents reach together. The first such axis ends the test. Two
// unturned boxes with extents of 1 and centres 3 apart on x fail on the first axis, since 3
// exceeds about 2.
bool intersectDouble(const DoubleBox& a, const DoubleBox& b) {
    std::array<std::array<double, 3>, 3> VA, VB, R, FR;
    for (int i = 0; i < 3; ++i) {
        std::array<double, 3> unit{};
        unit[i] = 1;
        // Turning the unit vectors yields the box's own axes in world space.
        VA[i] = turn(a.rotation, unit);
        VB[i] = turn(b.rotation, unit);
    }
    const std::array<double, 3> T{b.center[0] - a.center[0], b.center[1] - a.center[1], b.center[2] - a.center[2]};
    // The offset between the centres, expressed in a's axes.
    const std::array<double, 3> t{dot(T, VA[0]), dot(T, VA[1]), dot(T, VA[2])};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = dot(VA[i], VB[j]);
            // Two parallel edges have a cross product of zero, and the edge test would then
            // compare rounding errors. The small addend keeps that from passing as a separation.
            FR[i][j] = 1e-6 + std::abs(R[i][j]);
        }
    const auto& ea = a.extents;
    const auto& eb = b.extents;
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ea[i] + (eb[0] * FR[i][0] + eb[1] * FR[i][1] + eb[2] * FR[i][2])) return false;
    // Now b's own axes: column j of R projects the offset onto axis j of b.
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            (ea[0] * FR[0][j] + ea[1] * FR[1][j] + ea[2] * FR[2][j]) + eb[j])
            return false;
    // The nine cross products of an axis of a and one of b. Such an axis is perpendicular to both,
    // so extents i of a and j of b drop out and only the other two of each box count.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >
                ea[i1] * FR[i2][j] + ea[i2] * FR[i1][j] + eb[j1] * FR[i][j2] + eb[j2] * FR[i][j1])
                return false;
        }
    }
    return true;
}

void intersectBoxBox(benchmark::State& state) {
    const std::vector<ObbIntersects::ObbBox> boxes = randomBoxes();
    std::size_t next = 0;
    // Summing the results and handing over the sum keeps the compiler from dropping the calls.
    int hits = 0;
    const bench::CountAllocations count(state);
    for (auto _ : state) {
        hits += ObbIntersects::IntersectBoxBox(boxes[next], boxes[next + 1]);
        next = (next + 2) % boxes.size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(intersectBoxBox);

void intersectBoxBoxInDouble(benchmark::State& state) {
    std::vector<DoubleBox> boxes;
    // DoubleBox takes the extents before the rotation, the reverse of the order in which
    // randomBoxes() fills an ObbBox.
    for (const auto& box : randomBoxes())
        boxes.push_back({{box.center.x.toDouble(), box.center.y.toDouble(), box.center.z.toDouble()},
                         {box.extents.x.toDouble(), box.extents.y.toDouble(), box.extents.z.toDouble()},
                         {box.rotation.x.toDouble(), box.rotation.y.toDouble(), box.rotation.z.toDouble(),
                          box.rotation.w.toDouble()}});
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        hits += intersectDouble(boxes[next], boxes[next + 1]);
        next = (next + 2) % boxes.size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(intersectBoxBoxInDouble);

void boundsQueries(benchmark::State& state) {
    const std::vector<ObbIntersects::ObbBox> boxes = randomBoxes();
    std::vector<FixedPointBounds> bounds(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        bounds[i].setHalfSizeBounds(boxes[i].center, boxes[i].extents,
                                    i % 2 ? boxes[i].rotation : FixedQuaternion::identity());
    std::size_t next = 0;
    int hits = 0;
    const bench::CountAllocations count(state);
    for (auto _ : state) {
        FixedVector3 hit;
        hits += bounds[next].Intersects(bounds[next + 1], hit);
        hits += bounds[next].Contains(boxes[next + 1].center);
        hits += bounds[next + 1].ContainsWithOutY(boxes[next].center);
        next = (next + 2) % bounds.size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(boundsQueries);

// The tester's convex-pair search, over the same boxes as boxes, balls and pills in turn.
void convexPairs(benchmark::State& state) {
    std::vector<host::ConvexShape> shapes;
    for (const auto& box : randomBoxes()) {
        // Three kinds taken two at a time give the pairs box and ball, pill and box, ball and
        // pill, and then the same again.
        const std::size_t kind = shapes.size() % 3;
        host::ConvexShape shape = kind == 0   ? host::ConvexShape::box(box.extents * Fixed(2))
                                  : kind == 1 ? host::ConvexShape::sphere(box.extents.x)
                                              : host::ConvexShape::capsule(box.extents.y * Fixed(2), box.extents.z);
        shape.position = box.center;
        // The quaternion's parts serve here only as varied numbers: each lies between -1 and 1, so
        // the angles lie between -180 and 180 degrees. The shape is therefore not turned as its
        // box is.
        const FixedVector3 degrees{box.rotation.x * Fixed(180), box.rotation.y * Fixed(180),
                                   box.rotation.z * Fixed(180)};
        using host::fixed::toRadians;
        // Yaw comes first in this call, so y is passed before x.
        shape.orientation =
            host::FixedMatrix3::fromYawPitchRoll(toRadians(degrees.y), toRadians(degrees.x), toRadians(degrees.z));
        shapes.push_back(shape);
    }
    std::size_t next = 0;
    int hits = 0;
    const bench::CountAllocations count(state);
    for (auto _ : state) {
        hits += host::fixed::intersects(shapes[next], shapes[next + 1]);
        next = (next + 2) % shapes.size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(convexPairs);

const bench::Figures figures{
    bench::timeAtMost("the oriented-box test against the same in double", "intersectBoxBox", "intersectBoxBoxInDouble",
                      3),
    bench::allocatesNothing("an oriented-box test", "intersectBoxBox"),
    bench::allocatesNothing("bounds containment and overlap queries", "boundsQueries"),
    bench::allocatesNothing("a convex-pair test", "convexPairs"),
};

}  // namespace
