/*
 * Implements the geometry, curve and sampling helpers on a few private formulas. The segment
 * queries share one projection fraction, and the Bezier overloads share one quadratic and one
 * cubic template, which the surface applies in two directions. Only the random generator keeps
 * state between calls, so its results depend on how many values were drawn before.
 */
#include "render/pipeline/math_tools.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "host/math/rotation.h"

namespace ovix::render {
namespace {

using host::Vec2;
using host::Vec3;

/// Where w's projection lies on the line: 0 at a, 1 at b.
float fractionAlong(const Vec3& a, const Vec3& b, const Vec3& w) {
    // Not clamped: below 0 lies before a, above 1 beyond b. For a = (0,0,0), b = (4,0,0) and w =
    // (1,3,0) it is 4 / 16 = 0.25.
    const float lengthSquared = host::lengthSquared(b - a);
    return lengthSquared > 0 ? glm::dot(b - a, w - a) / lengthSquared : 0;
}

template <class T>
T quadratic(float t, const T& p1, const T& p2, const T& p3) {
    const float s = 1 - t;
    return s * s * p1 + 2 * t * s * p2 + t * t * p3;
}

template <class T>
T cubic(float t, const T& p1, const T& p2, const T& p3, const T& p4) {
    const float s = 1 - t;
    return s * s * s * p1 + 3 * t * s * s * p2 + 3 * t * t * s * p3 + t * t * t * p4;
}

}  // namespace

float MathTools::Random(float a, float b) {
    static std::mt19937 m_pRandomSeed(0);
    // Scaled by hand, since the standard distributions differ between libraries.
    const float r = static_cast<float>(m_pRandomSeed() >> 8) * 0x1p-24f;
    // r has 24 bits, which a float holds exactly, and stays below 1. At r = 0 the result is b;
    // with a = 2, b = 10 and r = 0.25 it is 0.5 + 7.5 = 8.
    return r * a + (1 - r) * b;
}

Vec3 MathTools::CalculateVerticalDirection(const Vec3& d) {
    // Swapping x and y and negating one makes the dot product with d zero. That vector vanishes
    // for a d along z, which therefore gets the x axis: (3,4,0) gives (0.8,-0.6,0), and (0,0,5)
    // gives (1,0,0).
    return host::normalized(d.x == 0 && d.y == 0 ? Vec3(d.z, 0, 0) : Vec3(d.y, -d.x, 0));
}

float MathTools::PointToSegmentProjectionDistance(const Vec3& a, const Vec3& b, const Vec3& w, Vec3& point) {
    const float fraction = fractionAlong(a, b, w);
    if (fraction >= 0 && fraction <= 1) return PointToSegmentDistance(a, b, w, point);
    point = Vec3();
    return -1;
}

Vec3 MathTools::PointOnSegmentCloseP(const Vec3& a, const Vec3& b, const Vec3& w) {
    const float fraction = fractionAlong(a, b, w);
    return fraction > 1 ? b : host::lerp(a, b, fraction);
}

float MathTools::PointToSegmentDistance(const Vec3& a, const Vec3& b, const Vec3& w, Vec3& point) {
    point = PointOnSegmentCloseP(a, b, w);
    return glm::distance(w, point);
}

std::vector<Vec3> MathTools::CreateCycle(float fRadius, const Vec3& Direction, int nSegment) {
    const int count = std::max(nSegment, 3);
    const Vec3 first = CalculateVerticalDirection(Direction) * fRadius;
    std::vector<Vec3> points(count);
    // Four segments give 0, 90, 180 and 270 degrees; the first point is not repeated at the end.
    for (int i = 0; i < count; ++i) points[i] = host::angleAxis(360.0f / count * i, Direction) * first;
    return points;
}

bool MathTools::IsVertexInTheTriangle(const Vec3& p, const Vec3& A, const Vec3& B, const Vec3& C) {
    const Vec3 e0 = B - A, e1 = C - A, e2 = p - A;
    const float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    const float d20 = glm::dot(e2, e0), d21 = glm::dot(e2, e1);
    // Barycentric coordinates, left undivided so that points on an edge compare exactly.
    const float towardsC = d00 * d21 - d20 * d01;
    // Both values carry the factor d00 * d11 - d01 * d01, so their sum is compared with that
    // instead of 1. For A = (0,0,0), B = (4,0,0), C = (0,4,0), the point (1,1,0) gives 64 + 64 <=
    // 256 and is inside; (3,3,0) gives 192 + 192 and is not.
    const float towardsB = d20 * d11 - d21 * d01;
    return towardsC >= 0 && towardsB >= 0 && towardsC + towardsB <= d00 * d11 - d01 * d01;
}

// The normal need not have length 1, since its length cancels in the quotient. A start of (0,5,0)
// with direction (0,-1,0) meets the plane y = 0 at t = 5.
host::Vec4 MathTools::RayAndPlaneIntersection(const Vec3& RayStart, const Vec3& RayDir, const Vec3& PlanePos,
                                              const Vec3& PlaneNormal) {
    // A ray along the plane divides by zero and gets IEEE's infinities, or NaN when it lies in the plane.
    const float t = (glm::dot(PlanePos, PlaneNormal) - glm::dot(RayStart, PlaneNormal)) / glm::dot(RayDir, PlaneNormal);
    return {RayStart + t * RayDir, t};
}

std::vector<float> MathTools::CreateGosiMatix(int nBase, float rho) {
    std::vector<float> weights;
    for (int i = 0; i < nBase; ++i) {
        for (int j = 0; j < nBase; ++j) {
            // The peak is set to 1 directly, because a rho of 0 would make its exponent 0 / 0. The
            // other weights then become 0, which leaves a single 1.
            const float distanceSquared = host::lengthSquared(Vec2(i, j));
            weights.push_back(distanceSquared == 0 ? 1 : std::exp(-distanceSquared / (2 * rho * rho)));
        }
    }
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
    for (float& weight : weights) weight /= sum;
    return weights;
}

float MathTools::BezierCurve2(float t, float p2) { return quadratic(t, 0.0f, p2, 1.0f); }

Vec3 MathTools::BezierCurve2(float t, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    return quadratic(t, p1, p2, p3);
}

Vec3 MathTools::BezierCurve2(float t, const BezierCurve2Struct& curve) {
    return quadratic(t, curve.p1, curve.p2, curve.p3);
}

float MathTools::BezierCurve3(float t, float p2, float p3) { return cubic(t, 0.0f, p2, p3, 1.0f); }

float MathTools::BezierCurve3(float t, float p1, float p2, float p3, float p4) { return cubic(t, p1, p2, p3, p4); }

Vec3 MathTools::BezierCurve3(float t, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4) {
    return cubic(t, p1, p2, p3, p4);
}

Vec3 MathTools::BezierSurface2(const Vec2& uv, const BezierSurface2Struct& S) {
    // Each row is evaluated at u, and the three results are the control points of a curve in v.
    return quadratic(uv.y, BezierCurve2(uv.x, S.curve1), BezierCurve2(uv.x, S.curve2), BezierCurve2(uv.x, S.curve3));
}

Vec3 MathTools::BezierSurface2(const Vec2& uv, const BezierSurface2Struct& S, Vec3& normal) {
    // Steps backwards above 0.99 so that the sample stays within 0 to 1. A backward step reverses
    // its tangent, and with it the sign of the cross product.
    const auto nudged = [](float t) { return t > 0.99f ? t - 0.01f : t + 0.01f; };
    const Vec3 point = BezierSurface2(uv, S);
    const Vec3 alongU = host::normalized(BezierSurface2({nudged(uv.x), uv.y}, S) - point);
    const Vec3 alongV = host::normalized(BezierSurface2({uv.x, nudged(uv.y)}, S) - point);
    normal = host::normalized(glm::cross(alongU, alongV));
    return point;
}

float MathTools::HaltonSequence(int index, int inBase) {
    // Base 1 would never shrink the index, and base 0 would divide by zero.
    if (inBase < 2) return 0;
    float result = 0;
    // Takes the digits lowest first and mirrors them behind the point. Index 6 in base 2 is 110,
    // which gives 0 * 0.5 + 1 * 0.25 + 1 * 0.125 = 0.375.
    for (float digitWeight = 1; index > 0; index /= inBase) {
        digitWeight /= static_cast<float>(inBase);
        result += digitWeight * static_cast<float>(index % inBase);
    }
    return result;
}

std::vector<Vec2> MathTools::HaltonSequence(int nCount, int inBase1, int inBase2) {
    std::vector<Vec2> pairs;
    // Starts at index 1, since index 0 gives 0 in every base. Bases 2 and 3 begin with (1/2, 1/3)
    // and (1/4, 2/3).
    for (int i = 0; i < nCount; ++i) pairs.emplace_back(HaltonSequence(i + 1, inBase1), HaltonSequence(i + 1, inBase2));
    return pairs;
}

}  // namespace ovix::render
