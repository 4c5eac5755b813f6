#pragma once

#include <memory>
#include <string>

#include "base/delegate.h"
#include "host/scene/scene_object.h"

// What the launcher gives the hot-update code. Main thread.
namespace SDK {

/// The distribution channel.
class IPlatform {
public:
    virtual ~IPlatform() = default;

    virtual void Init() = 0;
    virtual void Login() = 0;
    /// Both take the role record as JSON.
    virtual void CraerRole(const std::string& param) = 0;
    virtual void SetRoleInfo(const std::string& param) = 0;
    virtual void EnterGame() = 0;
    virtual void Logout() = 0;
    /// Opens the channel's customer-service centre.
    virtual void EnterKeFuCenter() = 0;
    /// True when the channel showed a dialog of its own.
    virtual bool OpenExitDialog() = 0;
    virtual void ExitGame() = 0;
};

}  // namespace SDK

namespace HotBridge {

/// The host of the second script module.
class IHotScriptAdapter {
public:
    virtual ~IHotScriptAdapter() = default;

    /// Calls back once the script host has started.
    virtual void start(base::Delegate<void()> cb) = 0;
    virtual void runUpdate() = 0;
    virtual void runFixedUpdate() = 0;
    virtual void runLateUpdate() = 0;
    virtual void hotReloadSystem() = 0;
};

/// The GM commands that the client carries out itself.
class IGMHander {
public:
    virtual ~IGMHander() = default;

    virtual void init() = 0;
    /// True when the command was handled.
    virtual bool sendGm(const std::string& gmCmd) = 0;
};

/// Questions about particle effects.
class IEffectAdapter {
public:
    virtual ~IEffectAdapter() = default;

    virtual bool isScaleRot(const host::Ref<host::SceneObject>& effectObj) = 0;
    virtual void clearEffectCache() = 0;
};

/// Filled right before `IGameIniter::startInit` is called.
struct HotUpdateBridge {
    static inline std::shared_ptr<IHotScriptAdapter> ILScriptBri;
    static inline std::shared_ptr<SDK::IPlatform> platform;
    static inline std::shared_ptr<IGMHander> gmHandler;  ///< Already initialised.
    static inline std::shared_ptr<IEffectAdapter> effectAdapter;
};

}  // namespace HotBridge
