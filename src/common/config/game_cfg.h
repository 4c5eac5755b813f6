#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "common/config/game_version.h"

namespace ovix::common {

/// The process-wide configuration. The launcher fills it from the start-up files and the version service's reply; many
/// values are only kept for the hot-update code. Main thread.
class GameCfg {
public:
    // The device, from `InitCfg`.
    static inline std::string OS;
    static inline std::string StreamingDataPath;  ///< With a trailing "/".

    // The channel, from "PlatformCfg.txt". A reply of the version service may replace the first three.
    static inline std::string ptTag;
    static inline std::string serverAddr;  ///< Of the version service.
    static inline std::string serverSpareAddr;
    static inline std::string cdn;
    static inline std::string appver;
    static inline std::string channel;
    static inline std::string branch = "1";
    static inline std::string language = "cn";
    static inline std::string galog_server;  ///< The analytics endpoint.
    static inline std::string sdk_name;

    // The build, from "game_set.txt".
    static inline bool useOfflineRes = false;
    static inline bool isEnableSDK = true;
    static inline int defaultRenderQuality = 0;
    static inline int full_pack = 0;  ///< 1 downloads the whole package.
    static inline std::string GLOBAL_VIDEO_URL = "https://video.ovix.invalid/videos/";

    // The content.
    static inline std::string mainPak = "MainPackage";
    static inline std::string res_url;  ///< The content address, with the platform folder.
    static inline std::string CDN;      ///< Where the developer's version picker downloads from; not the same as `cdn`.
    static inline std::string MainVersionFileName;
    static inline std::shared_ptr<GameVersion> version;  ///< Null until the hot-update code sets it.
    static inline std::shared_ptr<GameVersion> oldVersion;

    static inline bool ChannelDebug = true;
    static inline bool isRelease = true;
    static inline bool isAudit = false;  ///< The version service says that this build is under a store's review.
    static inline bool enable_file_analyze = false;

    static inline base::ValueMap extendCfgDic;
    /// The built-in texts in `language`, by key.
    static inline base::OrderedMap<std::string, std::string> localLanguageMaps;

    /// Takes the platform's name and the folders from the engine.
    static void InitCfg();
    static void InitMainVersionFileName(std::string_view ptTag);

    /// With a trailing "/". Asks the engine when `InitCfg` has not yet.
    static const std::string& PersistentDataPath();
    /// Writable. It starts as "loger/" in the persistent folder, as that is on first use.
    static std::string& LogFolder();

    /// The version service's address, or its spare, with a trailing "/".
    static std::string getBaseUrl(bool useSpareUrl);
    static std::optional<std::string> getLocalLang(std::string_view key);

private:
    static inline std::string _PersistentDataPath;
};

}  // namespace ovix::common
