#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/type_fwd.h"
#include "host/app/routine.h"

namespace host {
class WebRequest;
}

namespace Game {

/// The start-up file "game_set.txt" of the application package.
struct GameOrigSetInfo {
    int enable_sdk = 0;
    int offline = 0;
    int renderQuality = 0;
    int full_pack = 0;
    std::string video_url;
    static void describe(base::TypeBuilder<GameOrigSetInfo>& type);
};

/// Reads "game_set.txt" into the configuration. Main thread.
class GameOrigSetParser {
public:
    static constexpr const char* game_orig_setCfg = "game_set.txt";

    static host::Routine initSetInfo();
    /// A text that does not parse logs an error and leaves the configuration as it was.
    static void parseCfg(std::string_view content);
    /// Every member is copied, also those that the file lacks.
    static void initSetData(const GameOrigSetInfo& info);
    /// True, after an error log, when a read of a local file failed.
    static bool isReqError(const host::WebRequest& request);
};

}  // namespace Game
