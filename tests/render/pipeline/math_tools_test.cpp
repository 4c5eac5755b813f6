/*
 * Pins the results of the colour conversions, geometry queries, curves and sample patterns, with
 * inputs small enough to work out by hand. Special attention goes to degenerate input: grey
 * without a hue, a segment of no length, a ray parallel to its plane. The last test differs in
 * needing simulated frames, which turn a light over time.
 */
#include "render/pipeline/math_tools.h"

#include <cmath>
#include <limits>

#include "render/pipeline/color_type_change.h"
#include "render/pipeline/light_auto_rote.h"
#include "support/host_test.h"

namespace ovix::render {
namespace {

using host::Color;
using host::Vec2;
using host::Vec3;
using host::Vec4;
using support::IsNear;
using testing::ElementsAre;
using testing::FloatNear;

TEST(ColorTypeChange, HuesGoRoundTheWheelAndComeBack) {
    // Hue is a fraction of the full turn, and grey and black get hue 0 instead of a division by
    // zero chroma. For (0.8, 0.5, 0.2) the chroma is 0.8 - 0.2 = 0.6, and the hue is (0.3 / 0.6) /
    // 6 = 1/12.
    const std::pair<Color, Vec3> cases[] = {
        {host::colors::green, {1.0f / 3, 1, 1}},   {host::colors::blue, {2.0f / 3, 1, 1}},
        {host::colors::magenta, {5.0f / 6, 1, 1}}, {host::colors::gray, {0, 0, 0.5f}},
        {host::colors::black, {0, 0, 0}},          {{0.8f, 0.5f, 0.2f}, {1.0f / 12, 0.6f, 0.8f}},
    };
    for (const auto& [color, hcv] : cases) {
        EXPECT_THAT(ColorTypeChange::RGBtoHCV(color).toVec4(), IsNear(Vec4(hcv, 1)));
        EXPECT_THAT(ColorTypeChange::HSVtoRGB(ColorTypeChange::RGBtoHSV(color)).toVec4(), IsNear(color.toVec4()));
    }
    // A weighted sum: 0.299 * 1 + 0.587 * 10 + 0.114 * 100 = 17.569.
    EXPECT_FLOAT_EQ(ColorTypeChange::GetColorValue_Simple({1, 10, 100}), 17.569f);
}

TEST(MathTools, SegmentQueriesDifferOnlyBeyondTheEnds) {
    const Vec3 a(1, 0, 0), b(5, 0, 0);
    Vec3 point;
    EXPECT_FLOAT_EQ(MathTools::PointToSegmentProjectionDistance(a, b, {2, 3, 0}, point), 3);
    EXPECT_EQ(point, Vec3(2, 0, 0));
    // The foot of the perpendicular would be at x = 8, past the end at 5, so the answer is -1 and
    // the point is reset to zero. The next query clamps to b instead: offsets 3 and 4 give 5.
    EXPECT_EQ(MathTools::PointToSegmentProjectionDistance(a, b, {8, 4, 0}, point), -1);
    EXPECT_EQ(point, Vec3());
    EXPECT_FLOAT_EQ(MathTools::PointToSegmentDistance(a, b, {8, 4, 0}, point), 5);
    EXPECT_EQ(point, b);
    EXPECT_EQ(MathTools::PointOnSegmentCloseP(a, b, {-8, 4, 0}), a);
    // A segment of no length must return its single point.
    EXPECT_EQ(MathTools::PointOnSegmentCloseP(a, a, b), a);
}

TEST(MathTools, CirclesTrianglesAndPlanes) {
    const float root3 = std::sqrt(3.0f);
    // A count of 2 still gives three points, 120 degrees apart. The axis has length 5, yet the
    // circle keeps its radius of 2.
    EXPECT_THAT(MathTools::CreateCycle(2, {0, 0, 5}, 2),
                ElementsAre(IsNear(Vec3(2, 0, 0)), IsNear(Vec3(-1, root3, 0)), IsNear(Vec3(-1, -root3, 0))));
    EXPECT_THAT(MathTools::CreateCycle(1, host::axis::right, 16)[8], IsNear(host::axis::up));

    const auto inside = [](Vec3 p) { return MathTools::IsVertexInTheTriangle(p, {0, 0, 0}, {4, 0, 0}, {1, 2, 0}); };
    // A corner, the middle of the slanted edge and a point lifted off the plane all count as
    // inside: borders belong to the triangle and height above it is ignored.
    for (const Vec3& p : {Vec3(4, 0, 0), Vec3(2.5f, 1, 0), Vec3(1, 1, 9)}) EXPECT_TRUE(inside(p)) << host::toText(p);
    for (const Vec3& p : {Vec3(3, 1, 0), Vec3(0, 1, 0), Vec3(1, -1, 0)}) EXPECT_FALSE(inside(p)) << host::toText(p);

    // The distance factor is (1 - 5) / 2 = -2, in units of the direction vector, which is not
    // normalised. A hit behind the origin is returned like one ahead.
    EXPECT_EQ(MathTools::RayAndPlaneIntersection({0, 5, 0}, {1, 2, 0}, {7, 1, 7}, host::axis::up), Vec4(-2, 1, 0, -2));
    const Vec4 along = MathTools::RayAndPlaneIntersection({0, 5, 0}, {1, 0, 0}, {7, 1, 7}, host::axis::up);
    EXPECT_EQ(along.w, -std::numeric_limits<float>::infinity()) << "a parallel ray keeps the IEEE result";
    EXPECT_EQ(along.x, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(along.y)) << "0 times infinity";
    EXPECT_TRUE(std::isnan(MathTools::RayAndPlaneIntersection({0, 1, 0}, {1, 0, 0}, {7, 1, 7}, host::axis::up).w))
        << "in the plane";
}

TEST(MathTools, CurvesAndSurfaces) {
    // The curve runs from 0 to 1 with the given control values between: 2 * 0.25 * 0.75 * 2 +
    // 0.0625 = 0.8125.
    EXPECT_FLOAT_EQ(MathTools::BezierCurve2(0.25f, 2), 0.8125f);
    EXPECT_FLOAT_EQ(MathTools::BezierCurve3(0.25f, 2, 4), 1.421875f);

    // z = u * u over the square from 0 to 2.
    const auto row = [](float y) { return MathTools::BezierCurve2Struct{{0, y, 0}, {1, y, 0}, {2, y, 1}}; };
    const MathTools::BezierSurface2Struct surface{row(0), row(1), row(2)};
    Vec3 normal;
    // Here x = 2u, y = 2v and z = u * u, so (0.5, 0.25) lands on (1, 0.5, 0.25). The slope of z
    // along x is u, which gives the normal (-0.5, 0, 1) before normalising.
    EXPECT_THAT(MathTools::BezierSurface2({0.5f, 0.25f}, surface, normal), IsNear(Vec3(1, 0.5f, 0.25f)));
    const Vec3 expected = host::normalized(Vec3(-0.5f, 0, 1));
    EXPECT_THAT(normal, IsNear(expected, 0.01f));
    MathTools::BezierSurface2({0.5f, 1}, surface, normal);
    EXPECT_THAT(normal, IsNear(-expected, 0.01f));
}

TEST(MathTools, SamplePatterns) {
    EXPECT_THAT(
        MathTools::HaltonSequence(3, 2, 3),
        ElementsAre(IsNear(Vec2(0.5f, 1.0f / 3)), IsNear(Vec2(0.25f, 2.0f / 3)), IsNear(Vec2(0.75f, 1.0f / 9))));
    // Dividing by a base of 1 would never shrink the index, so this base has its own answer, 0.
    EXPECT_EQ(MathTools::HaltonSequence(5, 1), 0);
    // Weights fall from the first entry by exp(-0.5) for a neighbour and exp(-1) for the diagonal,
    // then are scaled to sum to 1. A width of 0 puts everything in the first entry.
    EXPECT_THAT(MathTools::CreateGosiMatix(2, 1), ElementsAre(FloatNear(0.3875f, 1e-4f), FloatNear(0.2350f, 1e-4f),
                                                              FloatNear(0.2350f, 1e-4f), FloatNear(0.1425f, 1e-4f)));
    EXPECT_THAT(MathTools::CreateGosiMatix(2, 0), ElementsAre(1, 0, 0, 0));
    EXPECT_NEAR(MathTools::Random(10, 20), 14.51186f, 1e-4f);
}

using TurningLight = support::HostTest;

TEST_F(TurningLight, KeepsItsTilt) {
    const auto sun = host::SceneObject::create("sun");
    sun->transform().setEulerAngles({50, 350, 10});
    sun->addComponent<LightAutoRote>()->m_fRoteSpeed = 30;
    // Ten frames of 0.1 s at 30 degrees per second add 30 to the y angle: 350 passes the full turn
    // and ends at 20, while x and z stay.
    runFrames(10, 0.1);
    EXPECT_THAT(sun->transform().eulerAngles(), IsNear(Vec3(50, 20, 10), 0.01f));
}

}  // namespace
}  // namespace ovix::render
