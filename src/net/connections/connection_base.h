#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "base/delegate.h"
#include "host/socket/socket.h"
#include "net/buffers/byte_buffer.h"

namespace host {
class Behaviour;
}

namespace Tavrin::Net {

/// Threads work from `Connecting` up, and stop below it.
enum class ConnectionState { Closed = 0, Closing = 1, Connecting = 2, Connected = 3, Running = 4 };
enum class ConnectionError { ConnectionError = -1, None = 0, Unreachable = 1, Refused = 2, Aborted = 3, Lost = 4 };

ConnectionError FromSocketError(host::SocketErrorCode code);

/// The type is `normalLog` or `errorLog`.
using LogHandler = base::Delegate<void(std::string_view text, int nLogType)>;
inline constexpr int normalLog = 0;
inline constexpr int errorLog = 1;

using EndPointPacketHandler = base::Delegate<void(const IO::ByteBufferPtr& chunk)>;
/// Compared by identity: a new object with the same address means "connect again".
using EndPointPtr = std::shared_ptr<const host::EndPoint>;

/// One transport to one game server, as a state machine that the main thread drives through `OnUpdate`.
///
/// Other threads may call `Send` and read the state. Callbacks run on the main thread and may close, reconnect or, if a
/// shared_ptr owns the connection, drop it. Only the log handler is called from the connection's own threads.
class ConnectionBase : public std::enable_shared_from_this<ConnectionBase> {
public:
    base::Delegate<void()> Connected;
    base::Delegate<void()> Connecting;
    /// `error` still reads the cause during this call.
    base::Delegate<void()> Closed;

    virtual ~ConnectionBase() = default;

    ConnectionState state() const { return _status.load().state(); }
    ConnectionError error() const { return _status.load().error(); }
    bool isRunning() const { return state() == ConnectionState::Running; }

    /// Set it before connecting.
    void SetLogHandler(LogHandler handler) { _logHandler = std::move(handler); }
    void SetEndPointPacketHandler(EndPointPacketHandler handler) { _endPointPacketHandler = std::move(handler); }
    /// Calls `OnUpdate` now and in every frame in which the behaviour runs its routines. Needs a shared_ptr as owner.
    void SetUpdater(host::Behaviour& behaviour);

    virtual void OnUpdate() {}
    virtual void Close() { setState(ConnectionState::Closed); }
    virtual void OnConnected();
    virtual void Clear() {}
    virtual void Send(const IO::ByteBufferPtr&) {}
    virtual void Send(const IO::ByteBufferPtr&, std::uint8_t /*channelID*/, int /*pkgFlags*/) {}
    virtual void BeginConnect() = 0;
    /// Closes, then connects to `endPoint`. Null leaves it closed, with `Unreachable`.
    virtual void SetRemoteEndPoint(EndPointPtr endPoint);

    /// Has the next `OnUpdate` close an open connection with this error, in place of any that its threads have found.
    void abort(ConnectionError error);

protected:
    /// State and error change as one, so that no thread sees a failure without its cause.
    struct Status {
        std::int16_t stateValue = 0;
        std::int16_t errorValue = 0;
        std::uint32_t errorSerial = 0;  ///< Tells one error from a later one of the same kind.

        ConnectionState state() const { return ConnectionState{stateValue}; }
        ConnectionError error() const { return ConnectionError{errorValue}; }
        Status with(ConnectionState state) const { return {static_cast<std::int16_t>(state), errorValue, errorSerial}; }
        Status with(ConnectionError error) const {
            return {stateValue, static_cast<std::int16_t>(error), errorSerial + 1};
        }
    };

    /// For constructors that take a server. Throws Error unless `address` is numeric.
    static EndPointPtr requireEndPoint(std::string_view address, int port);

    Status status() const { return _status; }
    bool isLive() const { return state() >= ConnectionState::Connecting; }
    void setState(ConnectionState state);
    void setStatus(ConnectionState state, ConnectionError error);
    /// Does nothing unless the state is `from`.
    void advance(ConnectionState from, ConnectionState to);
    /// Goes to `Closing` and logs, but only from a live state: the first failure wins, and a close is never undone.
    void fail(ConnectionError error, std::string_view text = {}, int logType = normalLog);
    /// Does nothing when another error has been recorded since.
    void clearError(Status seen);

    /// `Close`, after which the connection is closed even if the callback started another attempt.
    void closeForNewAttempt();
    /// Closes without a callback.
    virtual void abandon() { setState(ConnectionState::Closed); }

    /// For the length of a call whose callbacks might drop the last other reference.
    [[nodiscard]] std::shared_ptr<ConnectionBase> keepAlive() { return weak_from_this().lock(); }
    void _ThreadedLog(std::string_view text, int type) const;

    EndPointPacketHandler _endPointPacketHandler;
    EndPointPtr _remoteEndPoint;

private:
    template <class Change>
    Status changeStatus(Change change);

    LogHandler _logHandler;
    std::atomic<Status> _status;
};

}  // namespace Tavrin::Net
