#pragma once

#include <cstdint>

#include "common/bridge/bridge_types.h"
#include "host/scene/scene_object.h"

namespace host::gfx {
class Camera;
}
namespace host::gui {
class Component;
class Widget;
}  // namespace host::gui
namespace ovix::resource {
class UAsset;
}

// What the hot-update code gives the launcher. Each slot must be set before the event that calls it.
namespace HotBridge {

using ovix::bridge::Slot;

/// The game's start-up.
struct IGameIniter {
    using ProgressCallback = base::Delegate<void(float progress, bool finished)>;

    /// Once, at the hand-over.
    static inline Slot<void()> startInit{"HotBridge::IGameIniter::startInit"};
    /// Once, with the callback that drives the loading screen.
    static inline Slot<void(ProgressCallback onProgress)> enterGame{"HotBridge::IGameIniter::enterGame"};
};

/// The game's services that the launcher's own bridges and tools pass on or use.
struct IOtherAdapter {
    static inline Slot<void(std::shared_ptr<host::gui::Widget>, std::shared_ptr<host::gui::Component>)>
        captureForMaskLayer{"HotBridge::IOtherAdapter::captureForMaskLayer"};
    static inline Slot<ovix::bridge::Map(std::uint32_t actorId)> getActorParam{
        "HotBridge::IOtherAdapter::getActorParam"};
    static inline Slot<void(const std::string& name)> playCameraLens{"HotBridge::IOtherAdapter::playCameraLens"};
    /// The loading phase has ended, and the launcher's screens are gone.
    static inline Slot<void()> notifyInitFinished{"HotBridge::IOtherAdapter::notifyInitFinished"};
    static inline Slot<std::shared_ptr<ovix::resource::UAsset>(std::uint16_t pack, std::uint16_t group,
                                                               std::uint32_t res)>
        loadAssetById{"HotBridge::IOtherAdapter::loadAssetById"};
    /// The whole text of a configuration file.
    static inline Slot<std::string(const std::string& fileName)> loadCfg{"HotBridge::IOtherAdapter::loadCfg"};
    /// The camera that carries the sound listener.
    static inline Slot<host::Ref<host::gfx::Camera>()> getMainCamera{"HotBridge::IOtherAdapter::getMainCamera"};
};

/// News from the distribution channel. A user record is JSON.
struct ISDKAdapter {
    static inline Slot<void(const std::string& user)> SwichAccount{"HotBridge::ISDKAdapter::SwichAccount"};
    static inline Slot<void()> LogoutSuccess{"HotBridge::ISDKAdapter::LogoutSuccess"};
    static inline Slot<void(const std::string& user)> LoginSuccess{"HotBridge::ISDKAdapter::LoginSuccess"};
    static inline Slot<void(const std::string& message)> LoginFailed{"HotBridge::ISDKAdapter::LoginFailed"};
    /// The channel has no exit dialog of its own, so the game shows one.
    static inline Slot<void()> OpenExitDialog{"HotBridge::ISDKAdapter::OpenExitDialog"};
    static inline Slot<void(const std::string& eventName, const std::string& text)> SdkCall{
        "HotBridge::ISDKAdapter::SdkCall"};
    /// The channel adapter's own scene object, when it initialises.
    static inline Slot<void(host::Ref<host::SceneObject> object)> bindSceneObject{
        "HotBridge::ISDKAdapter::bindSceneObject"};
};

}  // namespace HotBridge
