#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/scene/scene_object.h"

namespace ILBridge {

/// The first two volume channels of the audio manager, with the same values.
enum class EAudioType { Music = 0, Sfx = 1 };

/// The audio manager for the hot-update code. Main thread.
class AudioBridge {
public:
    /// Gives the manager the camera that the hot-update code names, and starts it.
    static void init();
    static bool initAudioFinished();
    static void setInitCb(std::function<void()> cb);
    static std::uint32_t playMusic(const std::string& eventName, host::Ref<host::SceneObject> gameObj);
    /// The manager's result code.
    static std::uint32_t stopMusic(const std::string& eventName, host::Ref<host::SceneObject> gameObj,
                                   int transitionDuration);
    static std::uint32_t playSound(const std::string& eventName, host::Ref<host::SceneObject> gameObj);
    static std::uint32_t playSound(std::uint32_t eventID, host::Ref<host::SceneObject> gameObj);
    static void setVolume(EAudioType type, float volume);
    static void setSoundSpeed(float fVle);
    static std::uint32_t stopSound();
    /// With a linear fade.
    static void stopSound(std::uint32_t eventID, host::Ref<host::SceneObject> gameObj, int transitionDuration);
    static void destroy();
};

}  // namespace ILBridge
