/*
 * Compares three ways of testing two boxes for contact, and runs the convex-pair test over mixed
 * shapes as well. The first frame creates the convex shapes, and each update then moves them to
 * their transforms before anything is queried. The oriented boxes and bounds are instead built
 * afresh from the transforms in every update. Collision lines share one running number, while the
 * timing lines carry none.
 */
#include "extras/debug/fixed_point_tester.h"

#include <chrono>
#include <string>

#include "base/format.h"
#include "base/type_builder.h"
#include "extras/fixed_point/fixed_point_bounds.h"
#include "host/app/log.h"
#include "host/scene/transform.h"

namespace ovix::extras {
namespace {

using host::ConvexShape;
using host::Fixed;
using host::FixedVector3;

FixedVector3 toFixed(const host::Vec3& v) {
    return {Fixed::fromFloat(v.x), Fixed::fromFloat(v.y), Fixed::fromFloat(v.z)};
}

/// The transform's Euler angles, in degrees.
FixedVector3 eulerOf(const host::Transform& transform) { return toFixed(transform.eulerAngles()); }

// Passes the angles on in degrees and in x, y, z order, unlike `place`, which needs radians and
// yaw first.
host::FixedQuaternion rotationOf(const host::Transform& transform) {
    const FixedVector3 degrees = eulerOf(transform);
    return host::FixedQuaternion::fromEuler(degrees.x, degrees.y, degrees.z);
}

// Copies position and orientation but not scale, since a shape gets its size when it is created.
// Yaw is the y angle, pitch the x angle and roll the z angle, so the arguments run y, x, z.
void place(ConvexShape& shape, const host::Transform& transform) {
    shape.position = toFixed(transform.position());
    const FixedVector3 degrees = eulerOf(transform);
    using host::fixed::toRadians;
    shape.orientation =
        host::FixedMatrix3::fromYawPitchRoll(toRadians(degrees.y), toRadians(degrees.x), toRadians(degrees.z));
}

// The box is held by its half extents: a local scale of (2, 4, 6) becomes (1, 2, 3).
ObbIntersects::ObbBox obbOf(const host::Transform& transform) {
    return {toFixed(transform.position()), rotationOf(transform), toFixed(transform.localScale()) * host::fixed::half};
}

FixedPointBounds boundsOf(const host::Transform& transform) {
    FixedPointBounds bounds;
    bounds.setHalfSizeBounds(toFixed(transform.position()), toFixed(transform.localScale()) * host::fixed::half,
                             rotationOf(transform));
    return bounds;
}

/// Runs `query` `count` times and gives the whole milliseconds that took.
template <class Query>
std::int64_t timed(std::int32_t count, Query query) {
    // A steady clock cannot be set back, so the difference is not negative. The cast drops the
    // fraction: 1.9 ms is reported as 1, and a fast query may well read 0.
    const auto start = std::chrono::steady_clock::now();
    // Kept in a volatile, so that the repetitions are not folded into one.
    volatile bool answer = false;
    for (std::int32_t i = 0; i < count; ++i) answer = query();
    (void)answer;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Appends the current number and then advances it, so the first line of the process ends in 0. The
// reference reaches the shared counter itself; a copy would leave the number standing still.
void logNumbered(host::LogSeverity severity, std::string text, const host::Object* context) {
    std::int32_t& n = FixedPointTester::n();
    text += std::to_string(n);
    // A long-running scene wraps the counter round rather than overflow it.
    n = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1);
    host::log({severity, text, context});
}

}  // namespace

std::int32_t& FixedPointTester::n() {
    static std::int32_t counter = 0;
    return counter;
}

// Sizes are fixed here. A box transform scaled later still changes the oriented box and the
// bounds, which read the scale in each update, but not the convex box, so the three queries would
// then compare different sizes.
void FixedPointTester::onFirstFrame() {
    _boxA = ConvexShape::box(toFixed(_boxTranxA->localScale()));
    _boxB = ConvexShape::box(toFixed(_boxTranxB->localScale()));
    _sphereA = _sphereB = ConvexShape::sphere(host::fixed::half);
    _cylinderA = _cylinderB = ConvexShape::cylinder(2, host::fixed::half);
    _capsuleA = _capsuleB = ConvexShape::capsule(2, host::fixed::half);
}

void FixedPointTester::onUpdate() {
    // Placing comes first, because both steps after it query the convex shapes where they were
    // last put.
    placeShapes();
    logTouchingPairs();
    compareBoxQueries();
}

// All eight transforms must be assigned in the scene, as each is dereferenced here.
void FixedPointTester::placeShapes() {
    place(_boxA, *_boxTranxA);
    place(_boxB, *_boxTranxB);
    place(_sphereA, *_sphereTranxA);
    place(_sphereB, *_sphereTranxB);
    place(_cylinderA, *_cylinderTranxA);
    place(_cylinderB, *_cylinderTranxB);
    place(_capsuleA, *_capsuleTranxA);
    place(_capsuleB, *_capsuleTranxB);
}

void FixedPointTester::logTouchingPairs() {
    struct Named {
        const char* name;
        const ConvexShape* shape;
    };
    const Named boxA{"boxA", &_boxA}, boxB{"boxB", &_boxB}, sphereA{"sphereA", &_sphereA},
        sphereB{"sphereB", &_sphereB}, cylinderA{"cylinderA", &_cylinderA}, cylinderB{"cylinderB", &_cylinderB},
        capsuleA{"capsuleA", &_capsuleA}, capsuleB{"capsuleB", &_capsuleB};
    // Each A shape meets all four B shapes, 16 pairs in all, and no pair lies within one set.
    // Mixed kinds appear in both orders, such as box with sphere and sphere with box, so both
    // argument orders of the test are exercised.
    const Named pairs[][2] = {
        {boxA, boxB},           {boxA, sphereB},   {boxA, cylinderB},    {boxA, capsuleB},
        {sphereA, sphereB},     {sphereA, boxB},   {sphereA, cylinderB}, {sphereA, capsuleB},
        {cylinderA, cylinderB}, {cylinderA, boxB}, {cylinderA, sphereB}, {cylinderA, capsuleB},
        {capsuleA, capsuleB},   {capsuleA, boxB},  {capsuleA, sphereB},  {capsuleA, cylinderB},
    };
    for (const auto& [first, second] : pairs)
        if (host::fixed::intersects(*first.shape, *second.shape))
            logNumbered(host::LogSeverity::Info, std::string(first.name) + " 和 " + second.name + " 发生碰撞!", this);
}

void FixedPointTester::compareBoxQueries() {
    // Built before the clock starts, so that the timing covers the query and not the conversion
    // from floats.
    const ObbIntersects::ObbBox obbA = obbOf(*_boxTranxA), obbB = obbOf(*_boxTranxB);
    if (ObbIntersects::IntersectBoxBox(obbA, obbB))
        logNumbered(host::LogSeverity::Warning, "自定义OBB boxA 和 boxB 发生碰撞!", this);

    const std::int64_t convexTime = timed(_testNum, [&] { return host::fixed::intersects(_boxA, _boxB); });
    // A count of 0 runs no query, so there is no timing to report; the contact checks still run.
    if (_testNum != 0)
        host::logInfo(base::format("ConvexPair box碰撞检测 {0} 次用时 {1} ms", _testNum, convexTime), this);
    const std::int64_t obbTime = timed(_testNum, [&] { return ObbIntersects::IntersectBoxBox(obbA, obbB); });
    if (_testNum != 0)
        host::logInfo(base::format("自定义ObbIntersects box碰撞检测 {0} 次用时 {1} ms", _testNum, obbTime), this);

    const FixedPointBounds boundsA = boundsOf(*_boxTranxA), boundsB = boundsOf(*_boxTranxB);
    if (boundsA.Intersects(boundsB)) logNumbered(host::LogSeverity::Warning, "自定义AABB boxA 和 boxB 发生碰撞!", this);
    const std::int64_t boundsTime = timed(_testNum, [&] { return boundsA.Intersects(boundsB); });
    if (_testNum != 0)
        host::logInfo(base::format("自定义AABBIntersects box碰撞检测 {0} 次用时 {1} ms", _testNum, boundsTime), this);
}

void FixedPointTester::describe(base::TypeBuilder<FixedPointTester>& type) {
    // The shapes are not registered, since the first frame creates them from the transforms.
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, FixedPointTester, _boxTranxA, _boxTranxB, _sphereTranxA, _sphereTranxB, _cylinderTranxA,
                _cylinderTranxB, _capsuleTranxA, _capsuleTranxB, _testNum);
}

}  // namespace ovix::extras
