#include "launcher/bridges/audio_bridge.h"

#include "common/bridge/game_callbacks.h"
#include "resource/audio/audio_system.h"

namespace ILBridge {
namespace {

ovix::audio::AudioSystem& audio() { return ovix::audio::AudioSystem::Instance(); }

}  // namespace

void AudioBridge::init() {
    audio().setMainCamera(HotBridge::IOtherAdapter::getMainCamera());
    audio().init();
}

bool AudioBridge::initAudioFinished() { return audio().initAudioFinished(); }

void AudioBridge::setInitCb(std::function<void()> cb) { audio().initCb = std::move(cb); }

std::uint32_t AudioBridge::playMusic(const std::string& eventName, host::Ref<host::SceneObject> gameObj) {
    return static_cast<std::uint32_t>(audio().playMusic(eventName, std::move(gameObj)));
}

std::uint32_t AudioBridge::stopMusic(const std::string& eventName, host::Ref<host::SceneObject> gameObj,
                                     int transitionDuration) {
    return static_cast<std::uint32_t>(audio().stopMusic(eventName, std::move(gameObj), transitionDuration));
}

std::uint32_t AudioBridge::playSound(const std::string& eventName, host::Ref<host::SceneObject> gameObj) {
    return static_cast<std::uint32_t>(audio().playSound(eventName, std::move(gameObj)));
}

std::uint32_t AudioBridge::playSound(std::uint32_t eventID, host::Ref<host::SceneObject> gameObj) {
    return static_cast<std::uint32_t>(audio().playSound(eventID, std::move(gameObj)));
}

void AudioBridge::setVolume(EAudioType type, float volume) {
    audio().setVolume(static_cast<ovix::audio::EAudioType>(type), volume);
}

void AudioBridge::setSoundSpeed(float fVle) { audio().setSoundSpeed(fVle); }

std::uint32_t AudioBridge::stopSound() { return static_cast<std::uint32_t>(audio().stopSound()); }

void AudioBridge::stopSound(std::uint32_t eventID, host::Ref<host::SceneObject> gameObj, int transitionDuration) {
    audio().stopSound(eventID, gameObj, transitionDuration, host::sound::Curve::Linear);
}

void AudioBridge::destroy() { audio().destroy(); }

}  // namespace ILBridge
