/*
 * Keeps a connection's state and error in one atomic value, which both the main thread and the
 * transport's threads change by compare-and-swap. Opening, replacing and ending an attempt start
 * from the main thread's calls, while `fail` lets a thread mark a live attempt as `Closing` and
 * leaves the actual close to a later update.
 */
#include "net/connections/connection_base.h"

#include "host/scene/behaviour.h"

namespace Tavrin::Net {
namespace {

// The parameter is taken by value, so the coroutine's own copy keeps the connection alive while
// the routine exists.
host::Routine updateEveryFrame(std::shared_ptr<ConnectionBase> connection) {
    while (true) {
        connection->OnUpdate();
        co_yield host::nextFrame;
    }
}

}  // namespace

ConnectionError FromSocketError(host::SocketErrorCode code) {
    using enum host::SocketErrorCode;
    switch (code) {
        case Success: return ConnectionError::None;
        case InvalidArgument:
        case NetworkUnreachable:
        case HostUnreachable: return ConnectionError::Unreachable;
        case ConnectionRefused: return ConnectionError::Refused;
        default: return ConnectionError::ConnectionError;
    }
}

void ConnectionBase::SetUpdater(host::Behaviour& behaviour) {
    behaviour.startRoutine(updateEveryFrame(shared_from_this()));
}

void ConnectionBase::OnConnected() {
    // Set before the callback, so that a close made there is not overwritten.
    setStatus(ConnectionState::Running, ConnectionError::None);
    if (Connected) Connected();
}

void ConnectionBase::SetRemoteEndPoint(EndPointPtr endPoint) {
    if (endPoint && endPoint == _remoteEndPoint) return;
    const auto self = keepAlive();
    try {
        closeForNewAttempt();
        _remoteEndPoint = std::move(endPoint);
        if (_remoteEndPoint)
            BeginConnect();
        else
            setStatus(ConnectionState::Closed, ConnectionError::Unreachable);
    } catch (const std::exception& exception) {
        setStatus(ConnectionState::Closing, ConnectionError::ConnectionError);
        _ThreadedLog(exception.what(), errorLog);
    }
}

void ConnectionBase::closeForNewAttempt() {
    Close();
    // Another `Close` would run the callback again, which could start yet another attempt;
    // `abandon` runs none.
    if (state() != ConnectionState::Closed) abandon();
}

EndPointPtr ConnectionBase::requireEndPoint(std::string_view address, int port) {
    const auto parsed = host::IpAddress::tryParse(address);
    if (!parsed) throw base::Error("");
    return std::make_shared<host::EndPoint>(*parsed, port);
}

/// Returns the status that was replaced.
template <class Change>
ConnectionBase::Status ConnectionBase::changeStatus(Change change) {
    Status old = _status;
    // A failed exchange loads the newest status into `old`, so `change` may run several times and
    // must have no side effects.
    while (!_status.compare_exchange_weak(old, change(old))) {
    }
    return old;
}

void ConnectionBase::setState(ConnectionState state) {
    changeStatus([&](Status old) { return old.with(state); });
}

void ConnectionBase::setStatus(ConnectionState state, ConnectionError error) {
    changeStatus([&](Status old) { return old.with(state).with(error); });
}

void ConnectionBase::advance(ConnectionState from, ConnectionState to) {
    changeStatus([&](Status old) { return old.state() == from ? old.with(to) : old; });
}

void ConnectionBase::abort(ConnectionError error) {
    if (state() != ConnectionState::Closed) setStatus(ConnectionState::Closing, error);
}

void ConnectionBase::fail(ConnectionError error, std::string_view text, int logType) {
    const auto live = [](Status status) { return status.state() >= ConnectionState::Connecting; };
    const auto failed = [&](Status old) { return live(old) ? old.with(ConnectionState::Closing).with(error) : old; };
    // The replaced status shows whether this call made the change: when both threads fail on a
    // running connection, the second finds `Closing` and logs nothing.
    if (live(changeStatus(failed)) && !text.empty()) _ThreadedLog(text, logType);
}

// If the close saw serial 5 and its callback recorded a new error, the serial is now 6 and that
// error stays.
void ConnectionBase::clearError(Status seen) {
    changeStatus(
        [&](Status old) { return old.errorSerial == seen.errorSerial ? old.with(ConnectionError::None) : old; });
}

void ConnectionBase::_ThreadedLog(std::string_view text, int type) const {
    if (_logHandler) _logHandler(text, type);
}

}  // namespace Tavrin::Net
