#include "host/math/matrix.h"

#include <glm/gtc/matrix_transform.hpp>

namespace host {

void setRow(Mat4& m, int index, const Vec4& values) {
    for (int column = 0; column < 4; ++column) m[column][index] = values[column];
}

Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Mat4 inverted(const Mat4& m) {
    const Mat4 inverse = glm::inverse(m);
    return isFinite(inverse[0] + inverse[1] + inverse[2] + inverse[3]) ? inverse : Mat4(0);
}

Vec3 projectPoint(const Mat4& m, const Vec3& point) {
    const Vec4 clip = m * Vec4(point, 1);
    return clip.w == 0 ? Vec3() : Vec3(clip) / clip.w;
}

Mat4 perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    const float top = std::tan(verticalDegrees * degreesToRadians / 2) * nearPlane;
    return glm::frustumRH_NO(-top * aspect, top * aspect, -top, top, nearPlane, farPlane);
}

Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return glm::orthoRH_NO(left, right, bottom, top, nearPlane, farPlane);
}

Mat4 viewMatrix(const Vec3& position, const Quat& rotation) {
    const Quat back = glm::conjugate(rotation);
    Mat4 view = trs(back * -position, back);
    setRow(view, 2, -row(view, 2));
    return view;
}

}  // namespace host
