#pragma once

#include <string>
#include <string_view>

#include "base/format.h"

namespace Game {

/// Reads the local version of the main resource package, which the version service is told. Main thread.
class GameVersionReaderHelp {
public:
    /// From the persistent copy that the package manager saves, else from the one shipped. Never throws; the text is
    /// kept as it is, line feed included, and is empty when neither can be read.
    static void initialGameVersion();
    static const std::string& ResVrsion() { return _reesVersion(); }

    /// The persistent folder of the main package's manifests.
    static std::string GetPersistentRootPath();
    /// A file shipped under "PackagedFiles/" of the application package's streaming folder.
    static std::string MakeStreamingLoadPath(std::string_view path);
    static std::string GetRegularPath(std::string path);
    static std::string ConvertToRequestPath(std::string path) { return path; }

    /// Throws ArgumentError for an empty format.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... arguments) {
        requireFormat(format);
        return base::format(format, arguments...);
    }

    /// True unless the last read of a shipped file succeeded.
    static bool HasError();
    /// "URL : <path> Error : <why>", or empty before any read.
    static std::string GetError();

private:
    static std::string& _reesVersion();
    static void requireFormat(std::string_view format);
};

}  // namespace Game
