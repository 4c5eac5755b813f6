#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "host/math/vector.h"
#include "support/device.h"

namespace support {

/// The fixture of every test that needs the host. A test that fails prints the log.
class HostTest : public testing::Test, public Device {
protected:
    void TearDown() override;
};

inline base::Bytes hex(std::string_view digits) { return base::fromHex(digits); }

/// For vectors of any size.
MATCHER_P2(IsNear, expected, tolerance, "is near " + host::toText(expected, 5)) {
    *result_listener << "which is " << host::toText(arg, 5);
    return glm::distance(arg, expected) <= tolerance;
}

template <class Vector>
auto IsNear(const Vector& expected) {
    return IsNear(expected, 1e-4f);
}

}  // namespace support
