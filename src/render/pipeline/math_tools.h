#pragma once

#include <vector>

#include "host/math/vector.h"

namespace ovix::render {

/// Geometry, curves and sample patterns that the pipeline and the character code share. All pure, except `Random`.
class MathTools {
public:
    using Vec2 = host::Vec2;
    using Vec3 = host::Vec3;

    struct BezierCurve2Struct {
        Vec3 p1, p2, p3;
        void SetPos(const Vec3& inP1, const Vec3& inP2, const Vec3& inP3) { *this = {inP1, inP2, inP3}; }
    };
    struct BezierCurve3Struct {
        Vec3 p1, p2, p3, p4;
        void SetPos(const Vec3& inP1, const Vec3& inP2, const Vec3& inP3, const Vec3& inP4) {
            *this = {inP1, inP2, inP3, inP4};
        }
    };
    /// Three rows of control points: u runs along a row, v across them.
    struct BezierSurface2Struct {
        BezierCurve2Struct curve1, curve2, curve3;
    };

    /// A value between the two, from a sequence that is the same in every run. Main thread.
    static float Random(float a, float b);

    /// A direction of length 1 at right angles to `d`; zero for zero.
    static Vec3 CalculateVerticalDirection(const Vec3& d);

    // The segment runs from a to b, and w is the point. A segment without length is its one point.
    /// -1, with a zero `point`, when w lies beyond either end.
    static float PointToSegmentProjectionDistance(const Vec3& a, const Vec3& b, const Vec3& w, Vec3& point);
    static Vec3 PointOnSegmentCloseP(const Vec3& a, const Vec3& b, const Vec3& w);
    static float PointToSegmentDistance(const Vec3& a, const Vec3& b, const Vec3& w, Vec3& point);

    /// At least three evenly spaced points around the origin, in the plane whose normal is `Direction`.
    static std::vector<Vec3> CreateCycle(float fRadius, const Vec3& Direction, int nSegment);
    /// Tests p's projection onto the triangle's plane. Edges count as inside.
    static bool IsVertexInTheTriangle(const Vec3& p, const Vec3& A, const Vec3& B, const Vec3& C);
    /// The point, and in w how many `RayDir` it lies from the start: negative behind it. A ray that is parallel to the
    /// plane gives its start and an infinite w.
    static host::Vec4 RayAndPlaneIntersection(const Vec3& RayStart, const Vec3& RayDir, const Vec3& PlanePos,
                                              const Vec3& PlaneNormal);
    /// One quadrant of a Gaussian, row by row with the peak first. The weights add up to 1.
    static std::vector<float> CreateGosiMatix(int nBase, float rho);

    /// From 0 to 1.
    static float BezierCurve2(float t, float p2);
    static Vec3 BezierCurve2(float t, const Vec3& p1, const Vec3& p2, const Vec3& p3);
    static Vec3 BezierCurve2(float t, const BezierCurve2Struct& curve);
    /// From 0 to 1.
    static float BezierCurve3(float t, float p2, float p3);
    static float BezierCurve3(float t, float p1, float p2, float p3, float p4);
    static Vec3 BezierCurve3(float t, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4);
    static Vec3 BezierSurface2(const Vec2& uv, const BezierSurface2Struct& S);
    /// The normal is flipped where just one of u and v is above 0.99, so a caller that cares orients it.
    static Vec3 BezierSurface2(const Vec2& uv, const BezierSurface2Struct& S, Vec3& normal);

    /// 0 for an index below 1 or a base below 2.
    static float HaltonSequence(int index, int inBase);
    /// The pairs of the indices 1 to `nCount`.
    static std::vector<Vec2> HaltonSequence(int nCount, int inBase1, int inBase2);
};

}  // namespace ovix::render
