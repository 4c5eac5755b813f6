/*
 * Joins game code to one connection: sends are framed and passed down, and connection events come
 * back up through the delegates. Each method works on its own copy of the shared pointer, taken
 * under `_connMutex`, so the connection stays alive for the call even if `Destroy` drops it
 * meanwhile. Once it is gone, sends and updates do nothing.
 */
#include "net/sessions/message_manager.h"

#include "base/number.h"
#include "host/app/log.h"
#include "net/buffers/byte_buffer_allocator.h"
#include "net/buffers/slice.h"

namespace Tavrin::Net {
namespace {

// The length counts the body alone. A body of 3 bytes gives a frame of 4 + 2 + 3 = 9 bytes whose
// length field says 3. The result owns the buffer and releases it when it goes out of scope.
IO::HeldBuffer frameOf(std::uint16_t id, base::ByteSpan body) {
    IO::HeldBuffer frame(IO::ByteBufferPooledAllocator::Default().Alloc());
    frame->WriteInt32(base::saturate(body.size()));
    frame->WriteUInt16(id);
    frame->WriteBytes(body);
    return IO::HeldBuffer(frame.handOver());
}

}  // namespace

void MessageManager::OnInitialize() {
    const auto conn = connection();
    if (!conn) return;
    // The manager owns the connection, so the handlers hold it weakly; a shared pointer would form
    // a cycle and keep both alive.
    const std::weak_ptr<MessageManager> self = weak_from_this();
    conn->Connecting = {self, &MessageManager::OnConnectionConnecting};
    conn->Connected = {self, &MessageManager::OnConnectionConnected};
    conn->Closed = {self, &MessageManager::OnConnectionClosed};
    conn->SetLogHandler(&MessageManager::OnConnectionLog);
    conn->SetEndPointPacketHandler({self, &MessageManager::OnConnectionPacketReceived});
}

std::shared_ptr<ConnectionBase> MessageManager::connection() const {
    const std::lock_guard lock(_connMutex);
    return _conn;
}

void MessageManager::setConnection(std::shared_ptr<ConnectionBase> connection) {
    const std::lock_guard lock(_connMutex);
    // After the swap the parameter holds the old connection, which is destroyed after the lock is
    // released. Its destructor therefore cannot deadlock on this mutex.
    _conn.swap(connection);
}

void MessageManager::Connect(std::string_view address, int port) {
    const auto conn = connection();
    if (!conn) return;
    if (const auto parsed = host::IpAddress::tryParse(address))
        return conn->SetRemoteEndPoint(std::make_shared<host::EndPoint>(*parsed, port));
    const auto self = shared_from_this();
    // Comes before the callback, which reads the cause from `error`. No attempt is made on this
    // path, so `OnConnectionClosed` is called directly.
    conn->SetRemoteEndPoint(nullptr);
    OnConnectionClosed();
}

void MessageManager::Update() {
    if (const auto conn = connection()) conn->OnUpdate();
}

void MessageManager::Close() {
    if (const auto conn = connection()) conn->Close();
}

void MessageManager::Destroy() {
    const auto self = shared_from_this();  // A callback may be the last owner.
    // Cleared before `Close`, so that closing cannot call back into game code.
    onConnecting = onConnected = onClosed = nullptr;
    onReceived = nullptr;
    Close();
    setConnection(nullptr);
}

ConnectionError MessageManager::error() const {
    const auto conn = connection();
    // Without a connection the answers are fixed: `ConnectionError` here and `Closed` for the
    // state.
    return conn ? conn->error() : ConnectionError::ConnectionError;
}

ConnectionState MessageManager::getState() const {
    const auto conn = connection();
    return conn ? conn->state() : ConnectionState::Closed;
}

void MessageManager::Send(const IO::ByteBufferPtr& buffer) {
    if (const auto conn = connection()) conn->Send(buffer);
}

void MessageManager::Send(const IO::ByteBufferPtr& buffer, std::uint8_t channelID, int pkgFlags) {
    if (const auto conn = connection()) conn->Send(buffer, channelID, pkgFlags);
}

void MessageManager::Send(std::uint32_t, std::uint32_t, std::int16_t msg_id, base::ByteSpan msg) {
    // The temporary frame lives until `Send` returns and is then released. The cast keeps the bits
    // of a negative id: -1 goes out as 65535.
    Send(frameOf(static_cast<std::uint16_t>(msg_id), msg).get());
}

void MessageManager::Send(std::uint32_t svrSessionId, std::uint32_t session_id, std::int16_t msg_id, base::ByteSpan msg,
                          int msgOffset, int msgLen) {
    Send(svrSessionId, session_id, msg_id, ovix::net::slice(msg, msgOffset, msgLen));
}

void MessageManager::Send(std::uint16_t cmdId, base::ByteSpan data, std::uint8_t channelID, int pkgFlags) {
    Send(frameOf(cmdId, data).get(), channelID, pkgFlags);
}

void MessageManager::sendMsg(std::uint16_t cmdId, const base::MemoryStream& msgBody, bool, std::uint8_t channelID) {
    Send(cmdId, msgBody.bytes(), channelID, 1);
}

void MessageManager::OnConnectionConnecting() {
    if (onConnecting) onConnecting();
}

void MessageManager::OnConnectionConnected() {
    if (onConnected) onConnected();
}

void MessageManager::OnConnectionClosed() {
    if (onClosed) onClosed();
}

void MessageManager::OnReceived(const IO::ByteBufferPtr& buffer) {
    if (onReceived) onReceived(buffer);
}

void MessageManager::OnConnectionLog(std::string_view text, int nType) {
    const std::string line = "network log:" + std::string(text);
    // Any type other than `normalLog` is logged as an error.
    host::log({nType == normalLog ? host::LogSeverity::Info : host::LogSeverity::Error, line});
}

}  // namespace Tavrin::Net
