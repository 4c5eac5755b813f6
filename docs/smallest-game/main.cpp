// The smallest game's hot-update code. The launcher calls `init` once the modules are loaded; at the hand-over it
// runs `enterGame`, from which this module loads its scene through the resource facade, ends the loading phase, puts
// a label on the screen, sends one message to the development game server over KCP and shows its echo, and from then
// on drives the per-frame calls that it needs.

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "base/module.h"
#include "base/type_builder.h"
#include "common/bridge/game_callbacks.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/root.h"
#include "host/modules/native_module.h"
#include "host/scene/behaviour.h"
#include "host/scene/scene_object.h"
#include "host/web/web_request.h"
#include "launcher/bridges/other_helper.h"
#include "net/buffers/byte_buffer.h"
#include "net/sessions/session_mgr_creater.h"
#include "resource/core/resource_manager.h"
#include "resource/core/scene.h"

namespace mygame {

using Tavrin::Net::SessionMgrCreater;

constexpr std::int16_t pingId = 7;
constexpr std::string_view ping = "ping from mygame";

/// Lives across scenes from the hand-over on. Main thread.
class Game : public host::Behaviour {
public:
    HotBridge::IGameIniter::ProgressCallback onProgress;

    static void describe(base::TypeBuilder<Game>& type) { type.extends<host::Behaviour>(); }

protected:
    void onCreate() override {
        HotBridge::IOtherAdapter::notifyInitFinished = [] { Loger::Log("mygame: in the game"); };
        _scene = ovix::resource::ResourceManager::LoadScene("Assets/mygame/cube.scene");
        // Where the development server's game server listens, from the start-up file that the launcher reads too.
        _platformCfg =
            host::WebRequest::get((base::Path(ovix::common::GameCfg::StreamingDataPath) / "PlatformCfg.txt").string());
    }

    void onUpdate() override {
        // After the hand-over nothing of the client drains the resource system's queue or a session's but the game.
        ovix::resource::ResourceManager::update();
        if (_session) _session->Update();
        if (_platformCfg && _platformCfg->result() != host::WebRequest::Result::InProgress)
            startEcho(std::exchange(_platformCfg, nullptr)->text());
        if (_entered || _scene->sceneState() != ovix::resource::UScene::SceneState::Loaded) return;
        _entered = true;
        onProgress(1, true);
        ILBridge::OtherHelper::notifyInitFinished();
        showLabel();
    }

    void onDestroy() override {
        if (_session) _session->Destroy();
    }

private:
    /// The GUI root keeps the label.
    void showLabel() {
        _label->fontSize = 40;
        _label->x = 24;
        _label->y = 24;
        _label->setSize(800, 48);
        _label->setText("mygame");
        host::gui::Root::inst().addChild(_label);
    }

    /// "game_server" is text; "game_tcp_port" and "game_kcp_port" are numbers.
    void startEcho(std::string_view platformCfg) {
        const base::Json cfg = base::parseJson(platformCfg);
        _session = SessionMgrCreater::createMgr(SessionMgrCreater::ESessionMgrType::ESMT_UDP);
        _session->onConnected = [session = std::weak_ptr(_session)] {
            if (const auto live = session.lock()) live->Post(pingId, base::asBytes(ping));
        };
        // A packet is the message id, then the body; it lasts only as long as this call.
        _session->onReceived = [label = _label](const Tavrin::IO::ByteBufferPtr& packet) {
            const std::uint16_t id = packet->ReadUInt16();
            const std::string body(base::asText(packet->ReadAllBytes().value_or(base::Bytes())));
            Loger::Log("mygame: the game server echoed message " + std::to_string(id) + " over KCP: " + body);
            label->setText(body);
        };
        _session->Connect(cfg.at("game_server").get<std::string>(), cfg.at("game_kcp_port").get<int>());
    }

    ovix::resource::ScenePtr _scene;
    bool _entered = false;
    std::shared_ptr<host::WebRequest> _platformCfg;
    std::shared_ptr<Tavrin::Net::MessageManager> _session;
    std::shared_ptr<host::gui::TextField> _label = std::make_shared<host::gui::TextField>();
};

}  // namespace mygame

// The launcher looks the entry up by this name.
namespace ovix::hot::Enterance {

class HotEnterance {
public:
    static void init() {
        HotBridge::IGameIniter::startInit = [] { Loger::Log("mygame: startInit"); };
        HotBridge::IGameIniter::enterGame = [](HotBridge::IGameIniter::ProgressCallback onProgress) {
            const host::Ref<host::SceneObject> game = host::SceneObject::create("mygame");
            game->keepAcrossScenes();
            game->addComponent<mygame::Game>([&](mygame::Game& each) { each.onProgress = std::move(onProgress); });
        };
    }

    static void describe(base::TypeBuilder<HotEnterance>& type) { type.method("init", &HotEnterance::init); }
};

}  // namespace ovix::hot::Enterance

extern "C" int ovixModuleEntry(int hostInterfaceVersion, base::Module& registry) {
    if (hostInterfaceVersion != host::modules::moduleInterfaceVersion) return host::modules::moduleInterfaceVersion;
    registry.add<ovix::hot::Enterance::HotEnterance, mygame::Game>();
    return host::modules::moduleInterfaceVersion;
}
