#include "extras/fixed_point/fixed_point_bounds.h"

namespace ovix::extras {
namespace {

using host::FixedQuaternion;
using host::FixedVector3;
using host::WideFixed;
using host::WideVector3;

/// The box that stands for a query point.
ObbIntersects::ObbBox& PointUseObbBox() {
    static ObbIntersects::ObbBox box;
    return box;
}

const ObbIntersects::ObbBox& pointBox(const FixedVector3& point, const FixedVector3& extents) {
    ObbIntersects::ObbBox& box = PointUseObbBox();
    box.center = point;
    box.extents = extents;
    box.rotation = FixedQuaternion::identity();
    return box;
}

WideFixed snapped(WideFixed value) { return host::fixed::isNearlyZero(value) ? WideFixed() : value; }

}  // namespace

FixedPointBounds::FixedPointBounds() : _obbBox(std::make_shared<ObbIntersects::ObbBox>()) {}

FixedPointBounds::FixedPointBounds(const FixedPointBounds& other)
    : _pos(other._pos),
      _halfSize(other._halfSize),
      _min(other._min),
      _max(other._max),
      _rotation(other._rotation),
      _obbBox(std::make_shared<ObbIntersects::ObbBox>(*other._obbBox)) {}

FixedPointBounds& FixedPointBounds::operator=(const FixedPointBounds& other) {
    _pos = other._pos;
    _halfSize = other._halfSize;
    _min = other._min;
    _max = other._max;
    _rotation = other._rotation;
    *_obbBox = *other._obbBox;
    return *this;
}

void FixedPointBounds::setBounds(const FixedVector3& pos, const FixedVector3& size, const FixedQuaternion& rotation,
                                 const FixedVector3& min, const FixedVector3& max) {
    _pos = pos;
    _halfSize = size * host::fixed::half;
    _min = WideVector3(pos) + min;
    _max = WideVector3(pos) + max;
    _rotation = rotation;
    updateObbBox();
}

void FixedPointBounds::setHalfSizeBounds(const FixedVector3& pos, const FixedVector3& size) {
    setHalfSizeBounds(pos, size, FixedQuaternion::identity());
}

void FixedPointBounds::setHalfSizeBounds(const FixedVector3& pos, const FixedVector3& size,
                                         const FixedQuaternion& rotation) {
    _pos = pos;
    _halfSize = size;
    _min = WideVector3(pos) - size;
    _max = WideVector3(pos) + size;
    _rotation = rotation;
    updateObbBox();
}

void FixedPointBounds::setRotation(const FixedQuaternion& rotation) {
    _rotation = rotation;
    _obbBox->rotation = rotation;
}

void FixedPointBounds::updateObbBox() {
    _obbBox->center = _pos;
    _obbBox->rotation = _rotation;
    _obbBox->extents = _halfSize;
}

bool FixedPointBounds::AABBContains(WideVector3 point) const {
    point = {snapped(point.x), snapped(point.y), snapped(point.z)};
    return !(point.x > _max.x || point.x < _min.x || point.y > _max.y || point.y < _min.y || point.z > _max.z ||
             point.z < _min.z);
}

bool FixedPointBounds::Contains(const FixedVector3& point) const {
    if (!AABBContains(point)) return false;
    if (_rotation.isIdentity()) return true;
    return ObbIntersects::IntersectBoxBox(
        *_obbBox, pointBox(point, {host::fixed::hundredth, host::fixed::hundredth, host::fixed::hundredth}));
}

bool FixedPointBounds::ContainsWithOutY(const FixedVector3& point) const {
    if (_rotation.isIdentity()) return !(point.x > _max.x || point.x < _min.x || point.z > _max.z || point.z < _min.z);
    return ObbIntersects::IntersectBoxBox(*_obbBox,
                                          pointBox(point, {host::fixed::hundredth, 99999, host::fixed::hundredth}));
}

bool FixedPointBounds::Intersects(const FixedPointBounds& target, FixedVector3& hitPoint) const {
    using host::fixed::max;
    using host::fixed::min;
    WideVector3 hit;
    for (std::size_t axis = 0; axis < 3; ++axis)
        hit[axis] = (max(_min[axis], target._min[axis]) + min(_max[axis], target._max[axis])) * host::fixed::half;
    hitPoint = hit.narrowed();
    if (!AABBContains(hit)) return false;
    if (_rotation.isIdentity() && target._rotation.isIdentity()) return true;
    return ObbIntersects::IntersectBoxBox(*_obbBox, *target._obbBox);
}

bool FixedPointBounds::Intersects(const FixedPointBounds& target) const {
    FixedVector3 hitPoint;
    return Intersects(target, hitPoint);
}

}  // namespace ovix::extras
