/*
 * Feeds received chunks through a packetizer and hands each finished packet to the game's
 * callback. The TCP and KCP managers differ in the connection they install, which must happen
 * before the base `OnInitialize`, as that binds the events of the connection it finds.
 */
#include "net/sessions/stream_session_manager.h"

#include "net/connections/tcp_connection.h"
#include "net/kcp/kcp_connection.h"

namespace Tavrin::Net {

void StreamSessionManager::OnInitialize() {
    _packetizer = createStreamPacketizer();
    if (!_packetizer) base::throwNullReference("packetizer");
    MessageManager::OnInitialize();
}

void StreamSessionManager::Update() {
    if (!connection()) return;
    const auto self = shared_from_this();
    deliverPackets();  // Those that a throwing callback left behind.
    MessageManager::Update();
}

void StreamSessionManager::OnConnectionConnecting() {
    // A new connection starts at a frame boundary, so half a packet from the old one would shift
    // every later length field.
    _packetizer->startNewStream();
    MessageManager::OnConnectionConnecting();
}

void StreamSessionManager::OnConnectionPacketReceived(const IO::ByteBufferPtr& chunk) {
    const auto conn = connection();
    if (!conn || _packetizer->isDerailed()) return;
    _packetizer->InputBytes(chunk->data(), chunk->readerIndex(), chunk->readableBytes());
    // Before the callbacks, which may start a connection that is not to blame.
    if (_packetizer->isDerailed()) {
        OnConnectionLog("invalid packet length", errorLog);
        conn->abort(ConnectionError::ConnectionError);
    }
    // Runs after an abort as well: packets completed before the bad length are still delivered.
    deliverPackets();
}

// The holder releases each packet even if the callback throws; the rest stay queued for the next
// `Update`.
void StreamSessionManager::deliverPackets() {
    while (const IO::HeldBuffer packet{_packetizer->CreatePacket()}) OnReceived(packet.get());
}

void TcpSessionManager::OnInitialize() {
    setConnection(std::make_shared<TcpConnection>());
    StreamSessionManager::OnInitialize();
}

void KcpSessionManager::OnInitialize() {
    setConnection(std::make_shared<KcpConnection>(0));
    StreamSessionManager::OnInitialize();
}

}  // namespace Tavrin::Net
