#pragma once

#include <cstdint>
#include <span>

#include "base/error.h"

namespace ovix::net {

/// The `count` elements from `offset`, both given by game code. Throws OutOfRangeError unless all of them exist.
template <class T>
std::span<T> slice(std::span<T> all, std::int64_t offset, std::int64_t count) {
    if (offset < 0 || count < 0 || offset + count > std::ssize(all)) base::throwOutOfRange(offset + count, all.size());
    return all.subspan(offset, count);
}

}  // namespace ovix::net
