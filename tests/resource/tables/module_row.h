#pragma once

#include <string>

namespace fixture {

/// A row type that the tests and a loaded module both know.
struct ModuleRow {
    std::string origin;
};

}  // namespace fixture
