/*
 * Tells whether a relative path names a file in the application's streaming folder. The folder is
 * read from the application once, by `initialize` or else by the first lookup, and kept, so a
 * later change of `streamingPath` has no effect here.
 */
#include "host/package/streaming_folder.h"

#include "base/error.h"
#include "base/files.h"
#include "base/immortal.h"
#include "host/app/application.h"

namespace host::package {
namespace {

struct Root {
    bool initialized = false;
    base::Path folder;
};

Root& root() {
    static base::Immortal<Root> instance;
    return *instance;
}

const base::Path& folder() {
    if (!root().initialized) StreamingFolder::initialize();
    return root().folder;
}

}  // namespace

void StreamingFolder::initialize() {
    if (std::exchange(root().initialized, true)) return;
    root().folder = application().streamingPath;
}

bool StreamingFolder::fileExists(std::string_view relativePath) {
    const auto path = base::tryJoinInside(folder(), relativePath);
    return path && base::isFile(*path);
}

}  // namespace host::package
