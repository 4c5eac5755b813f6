#pragma once

#include "host/math/rotation.h"

namespace host {

/// Acts on column vectors and starts as the identity. GLM indexes `m[column][row]`; `element` and `row` go by row.
using Mat4 = glm::mat4;

inline float& element(Mat4& m, int row, int column) { return m[column][row]; }
inline float element(const Mat4& m, int row, int column) { return m[column][row]; }
inline Vec4 row(const Mat4& m, int index) { return {m[0][index], m[1][index], m[2][index], m[3][index]}; }
void setRow(Mat4& m, int index, const Vec4& values);

/// Scales, then turns, then moves.
Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3(1));
/// All zeros for a matrix that has no inverse.
Mat4 inverted(const Mat4& m);

/// For affine matrices.
inline Vec3 transformPoint(const Mat4& m, const Vec3& point) { return m * Vec4(point, 1); }
inline Vec3 transformVector(const Mat4& m, const Vec3& vector) { return m * Vec4(vector, 0); }
/// With the division by w; zero where w is.
Vec3 projectPoint(const Mat4& m, const Vec3& point);

/// Projections of a view that looks down -z, to a clip depth of -1 to 1.
Mat4 perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
/// World to view for an eye with this pose. It mirrors z, so its determinant is -1.
Mat4 viewMatrix(const Vec3& position, const Quat& rotation);

}  // namespace host

namespace base {
void describe(TypeBuilder<host::Mat4>& type);
}
