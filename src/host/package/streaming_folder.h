#pragma once

#include <string_view>

namespace host::package {

/// Finds the files of the application package's streaming folder by their paths inside it, with "/" between folders.
/// A path that would leave the folder names no file. Main thread for `initialize`; the rest any thread.
class StreamingFolder {
public:
    /// Takes the folder from the application. A second call does nothing.
    static void initialize();
    static bool fileExists(std::string_view relativePath);
};

}  // namespace host::package
