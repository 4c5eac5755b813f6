// One message to the development game server and back, over TCP and over KCP. The server's ports come from the
// start-up configuration that the launcher reads too, PlatformCfg.txt, under "game_server", "game_tcp_port" and
// "game_kcp_port".

#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/format.h"
#include "base/json.h"
#include "common/config/game_cfg.h"
#include "host/app/clock.h"
#include "host/web/web_request.h"
#include "net/buffers/byte_buffer.h"
#include "net/sessions/session_mgr_creater.h"
#include "sample/hot/sample_step.h"

namespace sample {
namespace {

using Tavrin::Net::SessionMgrCreater;
using Type = SessionMgrCreater::ESessionMgrType;

constexpr std::int16_t messageId = 7;
constexpr std::string_view message = "hello, game server";
constexpr float timeoutSeconds = 10;

/// The start-up configuration, read once for both sessions.
class ServerAddress {
public:
    ServerAddress()
        : _request(host::WebRequest::get(
              (base::Path(ovix::common::GameCfg::StreamingDataPath) / "PlatformCfg.txt").string())) {}

    bool ready() const { return _request->result() != host::WebRequest::Result::InProgress; }
    /// Host and port, or an empty host when the configuration names none.
    std::pair<std::string, int> of(Type type) const {
        try {
            const base::Json config = base::parseJson(_request->text());
            return {config.value("game_server", ""),
                    config.value(type == Type::ESMT_TCP ? "game_tcp_port" : "game_kcp_port", 0)};
        } catch (const std::exception&) {
            return {};
        }
    }

private:
    std::shared_ptr<host::WebRequest> _request;
};

class EchoStep final : public Step {
public:
    EchoStep(Type type, std::shared_ptr<ServerAddress> address) : _type(type), _address(std::move(address)) {}

    void start(Frame&) override {}

    std::optional<Outcome> poll(Frame& frame) override {
        if (!_session) return connect(frame);
        _waited += host::clock().deltaTime();
        if (*_echo)
            return Outcome{**_echo == message, base::format("the game server echoed message {0} over {1}: \"{2}\"",
                                                            messageId, name(), **_echo)};
        if (_waited > timeoutSeconds)
            return Outcome{false, base::format("{0} got no echo in {1} s (state {2})", name(), timeoutSeconds,
                                               static_cast<int>(_session->getState()))};
        return std::nullopt;
    }

private:
    std::optional<Outcome> connect(Frame& frame) {
        if (!_address->ready()) return std::nullopt;
        const auto [server, port] = _address->of(_type);
        if (server.empty() || port <= 0)
            return Outcome{false, base::format("{0} has no game server in PlatformCfg.txt", name())};
        _session = SessionMgrCreater::createMgr(_type);
        _session->onConnected = [session = std::weak_ptr(_session)] {
            if (const auto live = session.lock()) live->Post(messageId, base::asBytes(message));
        };
        _session->onReceived = [echo = _echo](const Tavrin::IO::ByteBufferPtr& packet) {
            if (packet->ReadUInt16() != messageId) return;
            const auto body = packet->ReadAllBytes().value_or(base::Bytes());
            *echo = std::string(reinterpret_cast<const char*>(body.data()), body.size());
        };
        _session->Connect(server, port);
        frame.sessions.push_back(_session);
        return std::nullopt;
    }

    std::string name() const { return _type == Type::ESMT_TCP ? "TCP" : "KCP"; }

    Type _type;
    std::shared_ptr<ServerAddress> _address;
    std::shared_ptr<Tavrin::Net::MessageManager> _session;
    std::shared_ptr<std::optional<std::string>> _echo = std::make_shared<std::optional<std::string>>();
    float _waited = 0;
};

}  // namespace

std::vector<std::unique_ptr<Step>> networkSteps() {
    const auto address = std::make_shared<ServerAddress>();
    std::vector<std::unique_ptr<Step>> steps;
    steps.push_back(std::make_unique<EchoStep>(Type::ESMT_TCP, address));
    steps.push_back(std::make_unique<EchoStep>(Type::ESMT_UDP, address));
    return steps;
}

}  // namespace sample
