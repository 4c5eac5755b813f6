#pragma once

#include "net/buffers/locked_queue.h"

namespace Tavrin::Net {

/// A shared array and how much of it has been read.
struct DataBlock {
    bool _dump = false;  ///< Stored only.
    std::shared_ptr<base::Bytes> _data;
    int _readOffset = 0;

    static DataBlock Empty() { return {}; }

    bool IsEmpty() const { return !_data; }
    int size() const { return static_cast<int>(std::ssize(base::deref(_data, "data")) - _readOffset); }
    int offset() const { return _readOffset; }
    void setOffset(int offset) { _readOffset = offset; }
};

using DataBlockQueue = LockedQueue<DataBlock>;

}  // namespace Tavrin::Net
