#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/delegate.h"
#include "common/bridge/hot_update_bridge.h"
#include "common/config/game_cfg_define.h"
#include "launcher/hotload/il_script_system.h"

namespace Model {

/// Loads the second module once, from the resource package or, in development, from a download; the bytes must be
/// those that the signed digest list names. Main thread.
class DllHelper {
public:
    static constexpr const char* hotfixAssetPath = "Assets/data/code/Hotfix.dll.bytes";
    /// The module's bytes and its symbols, when something keeps them; nothing here fills them.
    static inline std::optional<base::Bytes> main, mdb;

    static void LoadHotfixAssembly(base::Delegate<void()> cb);
    /// Loads checked bytes; the symbol bytes are optional.
    static void loadDllData(const base::Bytes& assBytes, const std::optional<base::Bytes>& mdbBytes,
                            base::Delegate<void()> cb);
    static void destroy();
    static void unloadDll();
};

/// The development download of the second module.
class LoadRemoteHotDll {
public:
    static inline std::string load_dll_url;
    static inline bool useDirectHotDll = false;
    static void LoadHotfixAssembly(base::Delegate<void()> cb);
};

/// Binds and runs the entry methods of the second module.
class HotScriptMgr {
public:
    /// The suffix of the class that holds "Start"; the per-frame methods always come from "Hotfix.Init".
    static inline std::string customEntrance = ovix::common::GameCfgDefine::custom_Entrance;

    static void init(base::Delegate<void()> cb);
    static void initImpl();
    static void update();
    static void lateUpdate();
    static void fixedUpdated();

private:
    static inline std::shared_ptr<IStaticMethod> _startMethod, _updateMethod, _lateUpdateMethod, _fixedUpdateMethod;
};

}  // namespace Model

namespace HotBridge {

/// The script adapter that the starter hands the hot-update code.
class HotScriptAdapterImpl : public IHotScriptAdapter {
public:
    void start(base::Delegate<void()> cb) override;
    void runUpdate() override { Model::HotScriptMgr::update(); }
    void runFixedUpdate() override { Model::HotScriptMgr::fixedUpdated(); }
    /// Then empties the maps exchanged with the hot-update code in this frame.
    void runLateUpdate() override;
    void hotReloadSystem() override {}
};

}  // namespace HotBridge
