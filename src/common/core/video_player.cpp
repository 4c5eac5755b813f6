#include "common/core/video_player.h"

#include <filesystem>

#include "host/app/application.h"

namespace ovix::video_player {

std::string VideoPlayerMgr::getVideoPath() {
    return std::filesystem::path(host::application().persistentDataPath + "/") / "bundles" / VIDEO_ROOT_PATH;
}

}  // namespace ovix::video_player
