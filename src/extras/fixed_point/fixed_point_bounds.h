#pragma once

#include <memory>

#include "extras/fixed_point/obb_intersects.h"
#include "host/fixed/wide_fixed.h"

namespace ovix::extras {

/// A box of game logic: a centre, a half size and a rotation, with axis-aligned limits that answer first wherever the
/// rotations allow. Queries allocate nothing and share process-wide scratch, so game logic calls them from one thread.
///
/// A new one is all zeros, its rotation too (which is not the identity); one of the setters places it. Its limits may
/// reach beyond the range of the format (a box at an end of it), and still hold exactly what they hold.
class FixedPointBounds {
public:
    FixedPointBounds();
    /// A copy is a box of its own: moving it leaves the original where it was. (A move copies too, so that no
    /// bounds is ever left without its oriented box.)
    FixedPointBounds(const FixedPointBounds& other);
    FixedPointBounds& operator=(const FixedPointBounds& other);

    /// `min` and `max` are offsets from `pos`; `size` is a whole size.
    void setBounds(const host::FixedVector3& pos, const host::FixedVector3& size, const host::FixedQuaternion& rotation,
                   const host::FixedVector3& min, const host::FixedVector3& max);
    /// `size` is a half size; the limits are `pos` ± `size` and the rotation the identity.
    void setHalfSizeBounds(const host::FixedVector3& pos, const host::FixedVector3& size);
    /// The same turned by `rotation`; the limits stay the unturned ones, so they still decide first.
    void setHalfSizeBounds(const host::FixedVector3& pos, const host::FixedVector3& size,
                           const host::FixedQuaternion& rotation);
    void setRotation(const host::FixedQuaternion& rotation);

    /// Points on the faces are inside.
    bool Contains(const host::FixedVector3& point) const;
    /// The same with the height ignored.
    bool ContainsWithOutY(const host::FixedVector3& point) const;
    /// `hitPoint` becomes the middle of the overlap of the two axis-aligned limits, whatever the answer (the nearest
    /// point that the format holds, where that middle lies beyond it).
    bool Intersects(const FixedPointBounds& target, host::FixedVector3& hitPoint) const;
    bool Intersects(const FixedPointBounds& target) const;
    /// Game code calls it in every build; only an editor would draw anything.
    void DrawBounds() const {}

    const host::FixedVector3& pos() const { return _pos; }
    const host::FixedVector3& halfSize() const { return _halfSize; }
    /// The limits, each the nearest that the format holds.
    host::FixedVector3 min() const { return _min.narrowed(); }
    host::FixedVector3 max() const { return _max.narrowed(); }
    const host::FixedQuaternion& rotation() const { return _rotation; }

private:
    bool AABBContains(host::WideVector3 point) const;
    void updateObbBox();

    host::FixedVector3 _pos;
    host::FixedVector3 _halfSize;
    host::WideVector3 _min;
    host::WideVector3 _max;
    host::FixedQuaternion _rotation;
    std::shared_ptr<ObbIntersects::ObbBox> _obbBox;  ///< The same box, kept equal to the fields above.
};

}  // namespace ovix::extras
