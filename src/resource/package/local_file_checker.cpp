/*
 * Keeps one process-wide list of asset paths with an index over it, and warns when a path being
 * loaded is missing from a list that has entries.
 */
#include "resource/package/local_file_checker.h"

#include <vector>

#include "base/immortal.h"
#include "base/ordered_map.h"
#include "common/core/loger.h"

namespace GameCommonNs {
namespace {

struct LocalFiles {
    std::vector<std::string> _localFiles;
    base::TextMap<bool> index;  ///< The same paths, for a lookup per load.
};

LocalFiles& localFiles() {
    static base::Immortal<LocalFiles> instance;
    return *instance;
}

}  // namespace

void LocalFileChecker::addLocalFile(std::string_view assetFile) {
    localFiles()._localFiles.emplace_back(assetFile);
    // Adding "a" twice leaves two entries in the list and one in the index.
    localFiles().index.try_emplace(std::string(assetFile), true);
}

void LocalFileChecker::checkInLoadFiles(std::string_view assetFile) {
    const LocalFiles& files = localFiles();
    if (!files._localFiles.empty() && !files.index.contains(assetFile))
        Loger::LogWarning("no local file:" + std::string(assetFile));
}

}  // namespace GameCommonNs
