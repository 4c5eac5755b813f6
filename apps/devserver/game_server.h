#pragma once

#include <atomic>
#include <list>
#include <thread>

#include "host/socket/socket.h"

namespace ovix::devserver {

/// A game server to develop against. Over TCP and over KCP it sends every frame back, except that it answers a
/// heartbeat request with a reply and ends the session on a close notice or an impossible length.
///
/// It serves on threads of its own, from its construction to its destruction.
class GameServer {
public:
    /// Port 0 takes a free one. Throws SocketError.
    explicit GameServer(const host::IpAddress& address = host::IpAddress::parse("127.0.0.1"), int tcpPort = 0,
                        int kcpPort = 0);
    ~GameServer();

    int tcpPort() const { return _listener.localEndPoint().port; }
    int kcpPort() const { return _datagrams.localEndPoint().port; }
    int heartbeatsAnswered() const { return _heartbeatsAnswered; }

private:
    class Echo;
    struct TcpClient;
    struct KcpClient;

    void acceptTcpClients();
    void serveTcp(host::Socket& socket);
    void serveKcp();
    void acceptDatagram(base::ByteSpan datagram, const host::EndPoint& sender);

    host::Socket _listener;
    host::Socket _datagrams;
    std::atomic<int> _heartbeatsAnswered = 0;
    std::list<TcpClient> _tcpClients;  ///< Belongs to `_acceptThread`.
    std::list<KcpClient> _kcpClients;  ///< Belongs to `_kcpThread`.
    std::jthread _acceptThread;
    std::jthread _kcpThread;
};

}  // namespace ovix::devserver
