/*
 * Binds a datagram socket and turns each accepted datagram into one chunk. With no connect step,
 * the constructor itself sets `Connected`, and the first update starts the threads.
 */
#include "net/connections/udp_connection.h"

#include "base/format.h"

namespace Tavrin::Net {

UdpConnection::UdpConnection(int localPort) : UdpConnection(localPort, std::make_shared<host::EndPoint>(), true) {}

UdpConnection::UdpConnection(int localPort, std::string_view remoteAddress, int remotePort)
    : UdpConnection(localPort, requireEndPoint(remoteAddress, remotePort), false) {}

UdpConnection::UdpConnection(int localPort, EndPointPtr remote, bool hearsAll) : _peer(*remote), _hearsAll(hearsAll) {
    _remoteEndPoint = std::move(remote);
    _sock = std::make_unique<host::Socket>(_peer.address.family, host::Transport::Udp);
    _sock->bind({host::IpAddress::any(_peer.address.family), localPort});
    setState(ConnectionState::Connected);
}

bool UdpConnection::receiveSome() {
    host::EndPoint sender;
    const auto size = _sock->receive(RECV_BUFFER_, &sender);
    if (!size) return false;
    // Unlike on a TCP stream, size 0 is just an empty datagram; it is skipped, and the connection
    // stays open.
    if (*size == 0 || (!_hearsAll && sender != _peer)) return true;
    // A larger size means that the datagram did not fit: with a 2048-byte buffer, one of 3000 is
    // dropped whole.
    if (*size <= RECV_BUFFER_.size())
        queueReceived(std::span(RECV_BUFFER_).first(*size));
    else
        _ThreadedLog(base::format("dropped a datagram of {0} bytes", *size), errorLog);
    return true;
}

}  // namespace Tavrin::Net
