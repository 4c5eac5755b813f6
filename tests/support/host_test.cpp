#include "support/host_test.h"

#include <iostream>

#include "host/app/frame_loop.h"

namespace support {

void HostTest::TearDown() {
    // Here rather than in a destructor: the closing hooks may still write to the members of a derived fixture.
    host::frameLoop().shutDown();
    if (HasFailure())
        for (const std::string& line : logLines()) std::cout << "log: " << line << '\n';
}

}  // namespace support
