#pragma once

#include <mutex>

#include "net/connections/connection_base.h"

namespace Tavrin::Net {

/// One session with one game server, as game code holds it: frames go out, packets and events come back.
///
/// Any thread may send. All else belongs to the main thread, where the callbacks run; they may call anything here.
/// Failures of the network never throw: they end in `onClosed`, during which `error` reads the cause.
class MessageManager : public std::enable_shared_from_this<MessageManager> {
public:
    base::Delegate<void()> onConnecting;
    base::Delegate<void()> onConnected;
    base::Delegate<void()> onClosed;
    /// The message id and the body. To keep the packet beyond the call, `Retain` it.
    base::Delegate<void(const IO::ByteBufferPtr& packet)> onReceived;

    /// The way to make any manager: a constructor could not reach the overrides of `OnInitialize`.
    template <std::derived_from<MessageManager> T, class... Args>
    static std::shared_ptr<T> create(Args&&... arguments) {
        auto manager = std::make_shared<T>(std::forward<Args>(arguments)...);
        static_cast<MessageManager&>(*manager).OnInitialize();
        return manager;
    }

    virtual ~MessageManager() = default;

    /// Closes what is open and starts a new attempt. The address must be numeric; any other ends in `onClosed` with
    /// `Unreachable`. Throws OutOfRangeError for an impossible port.
    void Connect(std::string_view address, int port);
    /// Call it every frame. What a callback throws comes out of it, and the next call goes on from there.
    virtual void Update();
    void Close();
    /// Closes without a callback. Afterwards nothing does anything.
    void Destroy();

    ConnectionError error() const;
    ConnectionState getState() const;
    bool IsConnecting() const { return getState() == ConnectionState::Connecting; }
    /// Null after `Destroy`.
    std::shared_ptr<ConnectionBase> connection() const;

    /// These two send a buffer that the caller has framed, and still has to release.
    virtual void Send(const IO::ByteBufferPtr& buffer);
    virtual void Send(const IO::ByteBufferPtr& buffer, std::uint8_t channelID, int pkgFlags);

    // These frame a message. Session ids and `logMsg` have no effect.
    void Post(std::int16_t msg_id, base::ByteSpan msg) { Send(0, 0, msg_id, msg); }
    void Send(std::uint32_t svrSessionId, std::uint32_t session_id, std::int16_t msg_id, base::ByteSpan msg);
    void Send(std::uint32_t svrSessionId, std::uint32_t session_id, std::int16_t msg_id, base::ByteSpan msg,
              int msgOffset, int msgLen);
    void Send(std::uint16_t cmdId, base::ByteSpan data, std::uint8_t channelID, int pkgFlags);
    void sendMsg(std::uint16_t cmdId, const base::MemoryStream& msgBody, bool logMsg, std::uint8_t channelID);

protected:
    /// An override calls `setConnection` and then this, which binds the connection's events.
    virtual void OnInitialize();
    virtual void OnConnectionPacketReceived(const IO::ByteBufferPtr& chunk) = 0;
    virtual void OnConnectionConnecting();
    void OnConnectionConnected();
    void OnConnectionClosed();
    void OnReceived(const IO::ByteBufferPtr& buffer);
    /// Any thread may call it.
    static void OnConnectionLog(std::string_view text, int nType);

    void setConnection(std::shared_ptr<ConnectionBase> connection);

private:
    mutable std::mutex _connMutex;  ///< A send on another thread may meet `Destroy`.
    std::shared_ptr<ConnectionBase> _conn;
};

}  // namespace Tavrin::Net
