#pragma once

#include <string>

#include "base/format.h"

// Plain groups of two, three and four values.
namespace ovix::common {

template <class T1, class T2>
struct Pair {
    T1 first{};
    T2 second{};

    std::string ToString() const { return base::format("{0},{1}", first, second); }
    friend bool operator==(const Pair&, const Pair&) = default;
};

template <class T1, class T2, class T3>
struct Triple {
    T1 first{};
    T2 second{};
    T3 third{};

    friend bool operator==(const Triple&, const Triple&) = default;
};

template <class T1, class T2, class T3, class T4>
struct Four {
    T1 first{};
    T2 second{};
    T3 third{};
    T4 fourth{};

    friend bool operator==(const Four&, const Four&) = default;
};

}  // namespace ovix::common
