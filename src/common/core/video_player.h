#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/value.h"
#include "common/core/singleton.h"
#include "host/scene/object.h"

namespace host::gfx {
class Texture;
}

// The shell of video playback. The hot-update code brings the players. Main thread.
namespace ovix::video_player {

/// Base of the players. By itself it plays nothing.
class VideoPlayer {
public:
    enum class EPlayState { EPS_Init = 0, EPS_Loading = 1, EPS_Loaded = 2, EPS_Playing = 3, EPS_Finished = 4 };

    virtual ~VideoPlayer() = default;

    virtual void load(const std::string& /*videoFile*/, bool /*autoPlay*/, std::function<void()> /*cb*/) {}
    virtual void play(bool /*isLoop*/) {}
    virtual void stop() {}
    virtual bool isValid() const { return true; }
    virtual void setRenderTexture(const host::Ref<host::gfx::Texture>& /*texture*/) {}

    EPlayState getPlayState() const { return _playState; }

protected:
    EPlayState _playState = EPlayState::EPS_Init;
};

/// Makes players through the factory that the hot-update code sets.
class VideoPlayerMgr : public common::Singleton<VideoPlayerMgr> {
public:
    using createVideoFactory = std::function<std::shared_ptr<VideoPlayer>()>;

    static inline std::string VIDEO_ROOT_PATH = "Assets/data/videos/";
    static inline std::string PersistentDataPath;

    createVideoFactory fnCreateVideo;

    virtual ~VideoPlayerMgr() = default;

    /// The folder of the downloaded videos, with a trailing "/".
    static std::string getVideoPath();

    /// Null while no factory is set.
    std::shared_ptr<VideoPlayer> createPlayer() const { return fnCreateVideo ? fnCreateVideo() : nullptr; }
    void play(const std::shared_ptr<VideoPlayer>& player, bool isLoop) { base::deref(player, "player").play(isLoop); }

    void init(const std::string& /*path*/) {}
    virtual void setLoader(const base::Value& /*loader*/) {}
    virtual base::Value getLoader() const { return {}; }
    virtual void setRenderTexture(const host::Ref<host::gfx::Texture>& /*texture*/) {}
};

}  // namespace ovix::video_player
