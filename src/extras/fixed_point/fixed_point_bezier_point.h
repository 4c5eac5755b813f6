#pragma once

#include <cstdint>
#include <vector>

#include "host/fixed/fixed_vector.h"
#include "host/scene/object.h"

namespace host {
class SceneObject;
}

namespace ovix::extras {

/// One control point of a fixed-point path, as game code and the path editor store it.
struct FixedPointBezierPoint {
    enum class HandleStyle : std::int32_t { connected = 0, broken = 1, none = 2 };
    enum class PointState : std::int32_t { continue_ = 0, stop = 1, pauseEvery = 2, pauseFirst = 3 };

    host::FixedVector3 _position;
    host::FixedVector3 _handle1;
    host::FixedVector3 _handle2;
    HandleStyle _handleStyle = HandleStyle::connected;
    PointState _pointState = PointState::continue_;
    float _second = 0;  ///< Seconds.
    float _pointSpeed = 0;
    std::uint32_t _onlyId = 0;
    std::vector<std::uint8_t> _serializes;
    host::Ref<host::SceneObject> _obj;  ///< Marks the point in the editor.
};

}  // namespace ovix::extras
