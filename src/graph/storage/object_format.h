#pragma once

#include <algorithm>

#include "graph/storage/object_serializer.h"

// What the writer and the reader of the binary form agree on.
namespace Pb::Graph::ObjectFormat {

/// The low three bits of the first byte are not zero, which no pickle's are.
inline constexpr std::string_view magic = "OVXG";
inline constexpr std::uint8_t version = 1;

/// Leads every value, so that a reader can skip the fields that it does not know.
enum class Tag : std::uint8_t {
    Null,
    False,
    True,
    Integer,       ///< A zigzag number.
    Float,         ///< 4 bytes.
    Double,        ///< 8 bytes.
    Blob,          ///< A length, and that many bytes.
    List,          ///< A count, and that many values.
    Map,           ///< A count, and for each entry a blob and a value.
    Record,        ///< A type index, and a value for each field of that type.
    Object,        ///< An object index.
    Type,          ///< A type index.
    Box,           ///< A type index and a value.
    EngineObject,  ///< The resolver's name for it, as a blob.
};

/// Measures how deep values lie, counting a shared object's whole depth at each of its owners.
template <class Error>
class DepthGauge {
public:
    template <class Action>
    void descend(Action action) {
        reach(1);
        ++_depth;
        action();
        --_depth;
    }

    /// Runs the action, and returns how far below the present depth it got.
    template <class Action>
    int measure(Action action) {
        const int outer = std::exchange(_deepest, _depth);
        action();
        const int height = _deepest - _depth;
        _deepest = std::max(_deepest, outer);
        return height;
    }

    void reach(int height) {
        if (_depth + height > maxStoredDepth) throw Error("Stored objects are nested too deeply");
        _deepest = std::max(_deepest, _depth + height);
    }

private:
    int _depth = 0;
    int _deepest = 0;
};

/// Where an object is in being written or read.
struct Progress {
    bool started = false;
    std::optional<int> height;  ///< Known once it is finished.

    /// Accounts for one more owner of the object, running `transfer` for the first.
    template <class Error, class Transfer>
    void own(DepthGauge<Error>& gauge, Transfer transfer) {
        if (height) return gauge.reach(*height);
        if (std::exchange(started, true)) throw Error("A stored object owns itself");
        height = gauge.measure(transfer);
    }
};

}  // namespace Pb::Graph::ObjectFormat
