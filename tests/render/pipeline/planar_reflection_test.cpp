#include "render/pipeline/planar_reflection.h"

#include "host/math/matrix.h"
#include "render/pipeline/pipeline_fixture.h"

namespace ovix::render {
namespace {

using host::Vec3;
using host::Vec4;
using support::IsNear;

TEST(ReflectionMaths, ThePlaneStaysAndPointsAboveItLandBelow) {
    const host::Mat4 mirror = PlanarReflection::CaculateReflectMatrix({0, 1, 0}, {0, 2, 0});
    EXPECT_THAT(host::transformPoint(mirror, {1, 5, 3}), IsNear(Vec3(1, -1, 3)));
    EXPECT_THAT(host::transformPoint(mirror, {4, 2, -7}), IsNear(Vec3(4, 2, -7)));
    // A slanted plane through the origin: a point along the normal goes to its opposite.
    const Vec3 n = glm::normalize(Vec3(1, 1, 0));
    EXPECT_THAT(host::transformPoint(PlanarReflection::CaculateReflectMatrix(n, {}), n * 3.0f), IsNear(n * -3.0f));
}

class ObliqueProjection : public PipelineTest {};

TEST_F(ObliqueProjection, PointsOfThePlaneLieOnTheNearClipPlane) {
    const auto view = support::makeCamera("Main Camera", {0, 5, -10});
    view->transform().setEulerAngles({20, 0, 0});
    const Vec4 plane(0, 1, 0, -2);  // y = 2
    const host::Mat4 projection = PlanarReflection::CalculateObliqueMatrix(plane, *view);
    for (const Vec3& point : {Vec3(0, 2, 0), Vec3(3, 2, 4), Vec3(-2, 2, 8)}) {
        const Vec4 clip = projection * view->worldToCamera() * Vec4(point, 1);
        EXPECT_NEAR(clip.z / clip.w, -1, 1e-4f) << host::toText(point);
    }
    const Vec4 above = projection * view->worldToCamera() * Vec4(0, 3, 6, 1);
    EXPECT_GT(above.z / above.w, -1);
}

TEST_F(ObliqueProjection, TheReflectionCameraTakesTheSourcesViewAndLens) {
    const auto source = support::makeCamera("Main Camera");
    source->fieldOfView = 40;
    source->nearPlane = 0.5f;
    source->clearMode = host::gfx::ClearMode::SolidColor;
    const auto copy = support::makeCamera("copy", {5, 5, 5});
    copy->type = host::gfx::CameraType::Reflection;
    PlanarReflection::UpdateCamearaParams(source, copy);
    PlanarReflection::UpdateCamearaParams(source, nullptr);
    EXPECT_EQ(copy->projection(), source->projection());
    EXPECT_EQ(copy->worldToCamera(), source->worldToCamera());
    EXPECT_EQ(copy->clearMode, host::gfx::ClearMode::SolidColor);
    EXPECT_EQ(copy->nearPlane, 0.5f);
    EXPECT_EQ(copy->depth, -100);
    EXPECT_EQ(copy->type, host::gfx::CameraType::Game);
}

}  // namespace
}  // namespace ovix::render
