#include "host/math/types.h"

#include "base/type_builder.h"
#include "host/math/curve.h"
#include "host/math/geometry.h"

namespace base {
namespace {

template <class T>
void describeFloats(TypeBuilder<T>& type, std::string name) {
    type.named(std::move(name)).text([](const T& value) { return host::toText(value); });
}

using MatrixRows = std::array<float, 16>;

}  // namespace

void describe(TypeBuilder<host::Vec2>& type) {
    describeFloats(type, "host.Vec2");
    OVIX_FIELDS(type, host::Vec2, x, y);
}

void describe(TypeBuilder<host::Vec3>& type) {
    describeFloats(type, "host.Vec3");
    OVIX_FIELDS(type, host::Vec3, x, y, z);
}

void describe(TypeBuilder<host::Vec4>& type) {
    describeFloats(type, "host.Vec4");
    OVIX_FIELDS(type, host::Vec4, x, y, z, w);
}

void describe(TypeBuilder<host::Quat>& type) {
    describeFloats(type, "host.Quat");
    OVIX_FIELDS(type, host::Quat, x, y, z, w);
}

void describe(TypeBuilder<host::Vec2Int>& type) {
    type.named("host.Vec2Int").text([](const host::Vec2Int& v) { return format("({0}, {1})", v.x, v.y); });
    OVIX_FIELDS(type, host::Vec2Int, x, y);
}

void describe(TypeBuilder<host::Vec3Int>& type) {
    type.named("host.Vec3Int").text([](const host::Vec3Int& v) { return format("({0}, {1}, {2})", v.x, v.y, v.z); });
    OVIX_FIELDS(type, host::Vec3Int, x, y, z);
}

void describe(TypeBuilder<host::Mat4>& type) {
    type.named("host.Mat4").text([](const host::Mat4& m) {
        const auto line = [&](int index) { return host::toText(host::row(m, index), 5); };
        return format("{0}\n{1}\n{2}\n{3}", line(0), line(1), line(2), line(3));
    });
    type.storedAs<MatrixRows>(
        [](const host::Mat4& m) {
            MatrixRows rows;
            for (int i = 0; i < 16; ++i) rows[i] = host::element(m, i / 4, i % 4);
            return rows;
        },
        [](host::Mat4& m, const MatrixRows& rows) {
            for (int i = 0; i < 16; ++i) host::element(m, i / 4, i % 4) = rows[i];
        });
}

}  // namespace base

namespace host {

void Color::describe(base::TypeBuilder<Color>& type) { OVIX_FIELDS(type, Color, r, g, b, a); }

void Color32::describe(base::TypeBuilder<Color32>& type) {
    type.text([](const Color32& c) { return base::format("RGBA({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a); });
    OVIX_FIELDS(type, Color32, r, g, b, a);
}

void Rect::describe(base::TypeBuilder<Rect>& type) {
    type.text([](const Rect& r) {
        return base::format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", r.x, r.y, r.width, r.height);
    });
    OVIX_FIELDS(type, Rect, x, y, width, height);
}

void RectInt::describe(base::TypeBuilder<RectInt>& type) {
    type.text([](const RectInt& r) {
        return base::format("(x:{0}, y:{1}, width:{2}, height:{3})", r.x, r.y, r.width, r.height);
    });
    OVIX_FIELDS(type, RectInt, x, y, width, height);
}

void Bounds::describe(base::TypeBuilder<Bounds>& type) {
    type.text(
        [](const Bounds& b) { return base::format("Center: {0}, Extents: {1}", toText(b.center), toText(b.extents)); });
    OVIX_FIELDS(type, Bounds, center, extents);
}

void BoundsInt::describe(base::TypeBuilder<BoundsInt>& type) {
    type.text([](const BoundsInt& b) {
        return base::format("Position: {0}, Size: {1}", base::Value(b.position), base::Value(b.size));
    });
    OVIX_FIELDS(type, BoundsInt, position, size);
}

void Keyframe::describe(base::TypeBuilder<Keyframe>& type) {
    OVIX_FIELDS(type, Keyframe, time, value, inTangent, outTangent);
}
void describe(base::TypeBuilder<WrapMode>& type) { OVIX_VALUES(type, WrapMode, Clamp, Loop, PingPong); }
void Curve::describe(base::TypeBuilder<Curve>& type) { OVIX_FIELDS(type, Curve, keys, preWrap, postWrap); }
void Gradient::ColorKey::describe(base::TypeBuilder<ColorKey>& type) { OVIX_FIELDS(type, ColorKey, color, time); }
void Gradient::AlphaKey::describe(base::TypeBuilder<AlphaKey>& type) { OVIX_FIELDS(type, AlphaKey, alpha, time); }
void Gradient::describe(base::TypeBuilder<Gradient>& type) { OVIX_FIELDS(type, Gradient, colorKeys, alphaKeys); }

void registerMathTypes(base::Module& module) {
    module.add<Vec2, Vec3, Vec4, Vec2Int, Vec3Int, Quat, Mat4, Color, Color32>();
    module.add<Rect, RectInt, Bounds, BoundsInt, Keyframe, WrapMode, Curve, Gradient>();
}

}  // namespace host
