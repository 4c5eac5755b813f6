#include "host/kcp/conversation.h"

#include "base/scope_exit.h"

namespace host::kcp {
namespace {

constexpr int shortestInterval = 10;
constexpr int longestInterval = 5000;
/// A segment sent this often is sent again only when its time-out ends, so that acknowledgements of later segments
/// cannot keep it going over a link that keeps losing it.
constexpr int fastResendLimit = 5;
constexpr int firstProbeDelay = 500;
constexpr int longestProbeDelay = 30'000;
constexpr int largestWindow = 0xffff;
constexpr int largestMtu = 65'507;
/// Bounds memory under a flood. The cumulative acknowledgement covers the segments beyond it.
constexpr std::size_t maxReceipts = 4096;

}  // namespace

Conversation::Conversation(std::uint32_t id, Output output, std::uint32_t firstNumber)
    : _id(id), _output(std::move(output)), _firstOutgoing(firstNumber), _firstIncoming(firstNumber) {}

void Conversation::tune(int noDelay, int interval, int resendAfter, int noCongestionWindow) {
    if (noDelay >= 0) {
        _noDelay = noDelay != 0;
        _shortestTimeout = _noDelay ? 30 : 100;
    }
    if (interval >= 0) _interval = std::clamp(interval, shortestInterval, longestInterval);
    if (resendAfter >= 0) _resendAfter = resendAfter;
    if (noCongestionWindow >= 0) _congestionControl = noCongestionWindow == 0;
}

bool Conversation::setMtu(int bytes) {
    if (bytes <= static_cast<int>(Segment::headerSize) || bytes > largestMtu) return false;
    _mtu = bytes;
    return true;
}

void Conversation::setWindows(int send, int receive) {
    if (send > 0) _sendWindow = std::min(send, largestWindow);
    if (receive > 0) _receiveWindow = std::clamp<std::size_t>(receive, smallestReceiveWindow, largestWindow);
}

bool Conversation::send(base::ByteSpan message) {
    if (message.size() > maxMessageSize()) return false;
    const auto fill = [&](base::Bytes& data) {
        const std::size_t count = std::min(message.size(), segmentSize() - std::min(data.size(), segmentSize()));
        base::append(data, message.first(count));
        message = message.subspan(count);
    };

    if (_stream && _outgoing.size() > _inFlight) fill(_outgoing[_outgoing.size() - 1].data);
    std::size_t fragments = (message.size() + segmentSize() - 1) / segmentSize();
    if (!_stream) fragments = std::max<std::size_t>(fragments, 1);
    while (fragments-- > 0) {
        Outgoing segment{spareStorage(), static_cast<std::uint8_t>(_stream ? 0 : fragments)};
        fill(segment.data);
        _outgoing.pushBack(std::move(segment));
    }
    return true;
}

/// 0 while the message is incomplete.
std::size_t Conversation::nextMessageFragments() const {
    for (std::size_t i = 0; i < _inOrder; ++i)
        if (_incoming[i].fragmentsToCome == 0) return i + 1;
    return 0;
}

std::optional<std::size_t> Conversation::peekSize() const {
    const std::size_t fragments = nextMessageFragments();
    if (fragments == 0) return std::nullopt;
    std::size_t size = 0;
    for (std::size_t i = 0; i < fragments; ++i) size += _incoming[i].data.size();
    return size;
}

bool Conversation::peek(base::Bytes& target) const {
    const std::size_t fragments = nextMessageFragments();
    for (std::size_t i = 0; i < fragments; ++i) base::append(target, _incoming[i].data);
    return fragments > 0;
}

bool Conversation::receive(base::Bytes& target) {
    const std::size_t fragments = nextMessageFragments();
    if (fragments == 0) return false;
    // A peer that was told of a full window would otherwise wait until its next probe.
    if (freeWindow() == 0) _windowAnswerDue = true;
    for (std::size_t i = 0; i < fragments; ++i) {
        base::append(target, _incoming[0].data);
        recycle(_incoming.popFront().data);
        ++_firstIncoming;
        --_inOrder;
    }
    return true;
}

InputResult Conversation::validate(base::ByteSpan datagram) const {
    do {
        // Whose a segment is comes first, so that a datagram of another conversation says so however it was cut.
        if (datagram.size() >= Segment::headerSize && base::ByteReader(datagram).read<std::uint32_t>() != _id)
            return InputResult::Foreign;
        const auto segment = Segment::take(datagram);
        if (!segment) return InputResult::Truncated;
        if (segment->command < Command::Data || segment->command > Command::WindowAnswer)
            return InputResult::UnknownCommand;
    } while (datagram.size() >= Segment::headerSize);  // Anything shorter is padding.
    return InputResult::Accepted;
}

InputResult Conversation::input(base::ByteSpan datagram) {
    if (const InputResult result = validate(datagram); result != InputResult::Accepted) return result;

    std::optional<std::uint32_t> furthest;
    while (const auto segment = Segment::take(datagram)) {
        _remoteWindow = segment->freeWindow;
        acknowledgeBefore(segment->receivedBefore);
        switch (segment->command) {
            case Command::Data: acceptData(*segment); break;
            case Command::Acknowledgement:
                acceptAcknowledgement(*segment);
                if (!furthest || lead(segment->number, *furthest) > 0) furthest = segment->number;
                break;
            case Command::WindowQuestion: _windowAnswerDue = true; break;
            case Command::WindowAnswer: break;
        }
        retireAcknowledged();
    }
    if (furthest) countOvertaking(*furthest);
    return InputResult::Accepted;
}

void Conversation::acceptData(const Segment& segment) {
    const std::int32_t offset = lead(segment.number, _firstIncoming);
    if (offset >= static_cast<std::int32_t>(_receiveWindow)) return;
    // A repeat is acknowledged too: it means that the first acknowledgement was lost.
    if (_receipts.size() < maxReceipts) _receipts.push_back({segment.number, segment.timestamp});
    if (offset < 0) return;

    while (_incoming.size() <= static_cast<std::size_t>(offset)) _incoming.pushBack({});
    Incoming& slot = _incoming[offset];
    if (slot.arrived) return;
    slot = {spareStorage(), segment.fragmentsToCome, true};
    base::append(slot.data, segment.data);
    while (_inOrder < _incoming.size() && _incoming[_inOrder].arrived) ++_inOrder;
}

void Conversation::acceptAcknowledgement(const Segment& segment) {
    if (const std::int32_t elapsed = lead(_now, segment.timestamp); elapsed >= 0) _roundTrip.addSample(elapsed);
    if (const std::uint32_t index = segment.number - _firstOutgoing; index < _inFlight)
        _outgoing[index].acknowledged = true;
}

void Conversation::acknowledgeBefore(std::uint32_t number) {
    const std::uint32_t count = number - _firstOutgoing;
    if (count > _inFlight) return;  // Stale, or of segments that were never sent.
    for (std::size_t i = 0; i < count; ++i) _outgoing[i].acknowledged = true;
}

void Conversation::retireAcknowledged() {
    while (_inFlight > 0 && _outgoing[0].acknowledged) {
        recycle(_outgoing.popFront().data);
        ++_firstOutgoing;
        --_inFlight;
        _congestion.onAcknowledged(_sendWindow);
    }
}

void Conversation::countOvertaking(std::uint32_t furthest) {
    const std::uint32_t index = furthest - _firstOutgoing;
    if (index >= _inFlight) return;
    // Also when the later segment left before this one's latest copy: over a lossy link such acknowledgements keep
    // coming while that copy may be lost as well, and waiting for its time-out instead stalls everything behind it.
    for (std::size_t i = 0; i < index; ++i) ++_outgoing[i].overtaken;
}

void Conversation::update(std::uint32_t now) {
    _now = now;
    if (nextUpdate(now) != now) return;
    _lastUpdate = now;
    flush();
}

std::uint32_t Conversation::nextUpdate(std::uint32_t now) const {
    // Unsigned, so that a clock that was set back also counts as due.
    const bool due = !_lastUpdate || now - *_lastUpdate >= static_cast<std::uint32_t>(_interval);
    return due ? now : *_lastUpdate + _interval;
}

void Conversation::flush() {
    writeAcknowledgements();
    writeWindowProbes();
    writeRetransmissions();
    writeNewSegments();
    emitDatagram();
}

void Conversation::flushAcknowledgements() {
    writeAcknowledgements();
    emitDatagram();
}

void Conversation::writeAcknowledgements() {
    for (const Receipt& receipt : _receipts)
        write({.command = Command::Acknowledgement, .timestamp = receipt.timestamp, .number = receipt.number});
    _receipts.clear();
}

void Conversation::writeWindowProbes() {
    if (std::exchange(_windowAnswerDue, false)) write({.command = Command::WindowAnswer});
    if (_remoteWindow > 0) {
        _probeDelay = 0;
        return;
    }
    if (_probeDelay > 0) {
        if (lead(_now, _probeAt) < 0) return;
        write({.command = Command::WindowQuestion});
    }
    _probeDelay = std::clamp(2 * _probeDelay, firstProbeDelay, longestProbeDelay);
    _probeAt = _now + _probeDelay;
}

void Conversation::writeRetransmissions() {
    bool anyTimedOut = false;
    bool anyOvertaken = false;
    for (std::size_t i = 0; i < _inFlight; ++i) {
        Outgoing& segment = _outgoing[i];
        if (segment.acknowledged) continue;
        if (_now - segment.sentAt >= static_cast<std::uint32_t>(segment.timeout)) {
            // Without delay, a time-out grows by half the link's current one rather than by half of itself: a segment
            // lost a few times in a row would otherwise wait for seconds while the link carries everything else.
            const int backOff = _noDelay ? _roundTrip.timeout(_shortestTimeout, _interval) / 2 : segment.timeout;
            segment.timeout = std::min(segment.timeout + backOff, RoundTrip::longestTimeout);
            anyTimedOut = true;
            writeData(i);
        } else if (_resendAfter > 0 && segment.overtaken >= _resendAfter && segment.transmissions <= fastResendLimit) {
            anyOvertaken = true;
            writeData(i);
        }
    }
    if (anyTimedOut)
        _congestion.onTimeout();
    else if (anyOvertaken)
        _congestion.onGap();
}

void Conversation::writeNewSegments() {
    std::size_t limit = std::min({_outgoing.size(), _sendWindow, _remoteWindow});
    if (_congestionControl) limit = std::min(limit, _congestion.size());
    while (_inFlight < limit) {
        _outgoing[_inFlight].timeout = _roundTrip.timeout(_shortestTimeout, _interval);
        writeData(_inFlight++);
    }
}

void Conversation::writeData(std::size_t index) {
    Outgoing& segment = _outgoing[index];
    segment.sentAt = _now;
    segment.overtaken = 0;
    ++segment.transmissions;
    write({.fragmentsToCome = segment.fragmentsToCome,
           .timestamp = _now,
           .number = _firstOutgoing + static_cast<std::uint32_t>(index),
           .data = segment.data});
}

/// Fills in what every segment tells of the receiving side.
void Conversation::write(Segment segment) {
    if (_datagram.size() + Segment::headerSize + segment.data.size() > _mtu) emitDatagram();
    segment.conversation = _id;
    segment.freeWindow = static_cast<std::uint16_t>(freeWindow());
    segment.receivedBefore = _firstIncoming + static_cast<std::uint32_t>(_inOrder);
    segment.appendTo(_datagram);
}

void Conversation::emitDatagram() {
    if (_datagram.empty()) return;
    const base::ScopeExit clear([&] { _datagram.clear(); });
    _output(_datagram);
}

base::Bytes Conversation::spareStorage() {
    if (_spareStorage.empty()) return {};
    base::Bytes storage = std::move(_spareStorage.back());
    _spareStorage.pop_back();
    return storage;
}

void Conversation::recycle(base::Bytes storage) {
    storage.clear();
    if (_spareStorage.size() < _sendWindow + _receiveWindow) _spareStorage.push_back(std::move(storage));
}

}  // namespace host::kcp
