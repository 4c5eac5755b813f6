#pragma once

#include <string>
#include <string_view>

// Warns of loads that the package's asset list does not name, which would need a download at play time. Main thread.
namespace GameCommonNs {

class LocalFileChecker {
public:
    /// The launcher adds each path of the package's asset list. Duplicates are kept.
    static void addLocalFile(std::string_view assetFile);
    /// Logs "no local file:" and the path when the list is not empty and lacks it. Does not allocate for a listed path.
    static void checkInLoadFiles(std::string_view assetFile);
};

}  // namespace GameCommonNs
