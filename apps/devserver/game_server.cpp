/*
 * Sends framed packets back to TCP and KCP clients, with one `Echo` per client to cut the incoming
 * bytes into packets and build the replies. The accept thread gives each TCP connection a thread
 * of its own, which reads, answers and writes in turn. A single thread serves all KCP clients: it
 * feeds a batch of datagrams to their conversations, then lets each client answer and flush. The
 * serving threads share the heartbeat counter, which is therefore atomic.
 */
#include "game_server.h"

#include <algorithm>

#include "host/app/log.h"
#include "host/kcp/udp_session.h"
#include "net/kcp/kcp_connection.h"
#include "net/sessions/packetizer.h"

namespace ovix::devserver {
namespace {

using Command = Tavrin::Net::KcpConnection::KCPCMDDecl;
using Until = host::Socket::Until;

constexpr std::chrono::milliseconds kcpInterval(10);
constexpr int kcpWindow = 128;
/// Twice as long as a client waits for us.
constexpr int kcpSilenceLimit = 60'000;
constexpr std::size_t maxKcpClients = 256;
/// Segments. A client that does not take its echoes is not read any further.
constexpr std::size_t maxKcpBacklog = 1024;
// Bounds one batch, so that a steady stream of datagrams cannot keep the clients from being
// served.
constexpr int maxDatagramsPerCycle = 256;

bool isSystemPacket(base::ByteSpan packet, Command command) {
    // The match is exact: a longer packet that begins with these three bytes is echoed like any
    // other.
    const std::byte expected[] = {std::byte{0}, std::byte(Command::KCP_SYS_CMD), std::byte(command)};
    return std::ranges::equal(packet, expected);
}

/// Returns false when the server is stopping.
bool sendAll(host::Socket& socket, base::ByteSpan bytes) {
    while (!bytes.empty()) {
        if (const auto sent = socket.send(bytes))
            bytes = bytes.subspan(*sent);
        else if (!socket.wait(Until::Writable))
            return false;
    }
    return true;
}

}  // namespace

/// One client's stream of frames, over either transport.
class GameServer::Echo {
public:
    explicit Echo(GameServer& server) : _server(server) {}

    /// Calls `reply` with the answer to each frame that these bytes complete. Returns false when the session is over.
    template <class Reply>
    bool answer(base::ByteSpan bytes, Reply reply) {
        _packetizer.InputBytes(bytes, 0, static_cast<int>(bytes.size()));
        while (const Tavrin::IO::HeldBuffer held{_packetizer.CreatePacket()}) {
            const base::ByteSpan packet = held->readable();
            // The notice itself gets no reply, but both transports still send the replies to
            // packets that came before it.
            if (isSystemPacket(packet, Command::KCP_SYS_SUB_FIN)) return false;
            _frame.clear();
            // The length leaves out two bytes of the packet: a three-byte system packet gets the
            // length 1 and makes a frame of seven bytes.
            base::appendInt<base::Endian::Big>(_frame,
                                               static_cast<std::int32_t>(packet.size() - sizeof(std::uint16_t)));
            base::append(_frame, packet);
            if (isSystemPacket(packet, Command::KCP_SYS_SUB_HEART_REQ)) {
                _frame.back() = std::byte(Command::KCP_SYS_SUB_HEART_RSP);
                ++_server._heartbeatsAnswered;
            }
            reply(base::ByteSpan(_frame));
        }
        return !_packetizer.isDerailed();
    }

private:
    GameServer& _server;
    Tavrin::Net::StreamPacketizer _packetizer;
    base::Bytes _frame;
};

struct GameServer::TcpClient {
    TcpClient(GameServer& server, std::unique_ptr<host::Socket> accepted)
        : socket(std::move(accepted)), thread([this, &server] {
              server.serveTcp(*socket);
              socket->shutDown();
              done = true;
          }) {}
    // Ends the thread's waits; otherwise the join that follows could block for as long as the
    // client stays connected.
    ~TcpClient() { socket->interrupt(); }

    std::unique_ptr<host::Socket> socket;
    std::atomic<bool> done = false;
    // Declared last, so that it starts once `socket` and `done` exist and is joined before they
    // are destroyed.
    std::jthread thread;
};

struct GameServer::KcpClient {
    KcpClient(GameServer& server, const host::EndPoint& address, std::uint32_t id)
        : address(address),
          conversation(id,
                       [&server, address](base::ByteSpan datagram) { server._datagrams.sendTo(datagram, address); }),
          echo(server) {
        conversation.tune(1, kcpInterval.count(), 2, 1);
        conversation.setWindows(kcpWindow, kcpWindow);
    }

    /// Returns false when the session is over.
    bool serve(std::uint32_t now) {
        bool open = host::kcp::lead(now, heardAt) < kcpSilenceLimit;
        // The backlog is checked before each receive, so at 1024 waiting segments further messages
        // stay in the conversation until acknowledgements bring the count down.
        while (open && conversation.waitingCount() < maxKcpBacklog && conversation.receive(message)) {
            open = echo.answer(message, [&](base::ByteSpan frame) { send(frame); });
            message.clear();
        }
        // Stands before `open` so that it runs even when the session has just ended, which flushes
        // the last replies before the client is removed.
        return host::guarded([&] {
                   conversation.update(now);
                   // Also between the conversation's flushes, so that an echo never waits for the next one.
                   conversation.flush();
               }) &&
               open;
    }

    // Cuts a frame into messages that the conversation can take: with a limit of 1000, 2500 bytes
    // go as 1000, 1000 and 500. Message boundaries therefore say nothing about frame boundaries.
    void send(base::ByteSpan frame) {
        const std::size_t limit = conversation.maxMessageSize();
        for (std::size_t at = 0; at < frame.size(); at += limit)
            conversation.send(frame.subspan(at, std::min(limit, frame.size() - at)));
    }

    host::EndPoint address;
    host::kcp::Conversation conversation;
    Echo echo;
    base::Bytes message;
    std::uint32_t heardAt = 0;
};

GameServer::GameServer(const host::IpAddress& address, int tcpPort, int kcpPort)
    : _listener(address.family, host::Transport::Tcp), _datagrams(address.family, host::Transport::Udp) {
    _listener.bind({address, tcpPort});
    _listener.listen();
    _datagrams.bind({address, kcpPort});
    _acceptThread = std::jthread([this] { host::guarded([&] { acceptTcpClients(); }); });
    _kcpThread = std::jthread([this] { host::guarded([&] { serveKcp(); }); });
}

// Only wakes the two threads. The members then go in reverse order of declaration, so both threads
// are joined before the client lists and sockets that they use are destroyed.
GameServer::~GameServer() {
    _listener.interrupt();
    _datagrams.interrupt();
}

void GameServer::acceptTcpClients() {
    while (_listener.wait(Until::Readable)) {
        _tcpClients.remove_if([](const TcpClient& client) { return client.done.load(); });
        // Built in place in a list, whose elements never move, because the client's thread keeps a
        // pointer to it.
        if (auto socket = _listener.accept()) _tcpClients.emplace_back(*this, std::move(socket));
    }
}

void GameServer::serveTcp(host::Socket& socket) {
    Echo echo(*this);
    base::Bytes received(16 * 1024);
    base::Bytes replies;
    try {
        for (bool open = true; open && socket.wait(Until::Readable); replies.clear()) {
            const auto size = socket.receive(received);
            if (!size) continue;
            const auto collect = [&](base::ByteSpan frame) { base::append(replies, frame); };
            // Zero bytes mean that the client has closed its side.
            open = *size > 0 && echo.answer(std::span(received).first(*size), collect);
            if (!sendAll(socket, replies)) return;
        }
    } catch (const host::SocketError&) {
        // A reset is just another way for a client to leave.
    }
}

void GameServer::serveKcp() {
    base::Bytes datagram(host::Socket::maxDatagramSize);
    const auto awaitsAcknowledgement = [](const KcpClient& client) { return client.conversation.waitingCount() > 0; };
    // Without unacknowledged segments there is nothing to resend, so the thread sleeps until a
    // datagram comes. Silent clients are then dropped only at that next wake-up.
    const auto timeout = [&] {
        return std::ranges::any_of(_kcpClients, awaitsAcknowledgement) ? std::optional(kcpInterval) : std::nullopt;
    };
    while (_datagrams.wait(Until::Readable, timeout())) {
        host::EndPoint sender;
        for (int i = 0; i < maxDatagramsPerCycle; ++i) {
            const auto size = _datagrams.receive(datagram, &sender);
            if (!size) break;
            acceptDatagram(std::span(datagram).first(*size), sender);
        }
        _kcpClients.remove_if([now = host::kcp::steadyTime()](KcpClient& client) { return !client.serve(now); });
    }
}

/// A new sender's first sound datagram settles the id of its conversation.
void GameServer::acceptDatagram(base::ByteSpan datagram, const host::EndPoint& sender) {
    auto client = std::ranges::find(_kcpClients, sender, &KcpClient::address);
    const bool isNew = client == _kcpClients.end();
    if (isNew) {
        // The size check also covers the four bytes read below as the conversation's id.
        if (datagram.size() < host::kcp::Segment::headerSize || _kcpClients.size() >= maxKcpClients) return;
        client = _kcpClients.emplace(client, *this, sender, base::loadInt<std::uint32_t>(datagram));
    }
    const std::uint32_t now = host::kcp::steadyTime();
    client->conversation.setTime(now);
    // Only accepted input counts as a sign of life. A new sender whose first datagram is refused
    // gives up its place at once, while a known client stays.
    if (client->conversation.input(datagram) == host::kcp::InputResult::Accepted)
        client->heardAt = now;
    else if (isNew)
        _kcpClients.erase(client);
}

}  // namespace ovix::devserver
