#include "host/kcp/conversation.h"

#include <limits>

#include "base/scope_exit.h"

namespace host::kcp {
namespace {

constexpr int shortestInterval = 10;
constexpr int longestInterval = 5000;
/// A segment sent this often is sent again only when its time-out ends, so that acknowledgements of later segments
/// cannot keep it going over a link that keeps losing it.
constexpr int fastResendLimit = 5;
constexpr int firstProbeWait = 5000;
constexpr int longestProbeWait = 120'000;
/// A clock that jumps this far either way is taken as a new clock.
constexpr std::int32_t clockJump = 10'000;
constexpr int largestWindow = 0xffff;
constexpr int largestMtu = 65'507;
/// Bounds memory under a flood. The cumulative acknowledgement covers the segments beyond it.
constexpr std::size_t maxReceipts = 4096;

}  // namespace

Conversation::Conversation(std::uint32_t id, Output output, std::uint32_t firstNumber)
    : _id(id), _output(std::move(output)), _firstOutgoing(firstNumber), _firstIncoming(firstNumber) {}

void Conversation::tune(int noDelay, int interval, int resendAfter, int noCongestionWindow) {
    // A new shortest time-out, like a new interval, counts from the next round-trip sample.
    if (noDelay >= 0) {
        _noDelay = noDelay;
        _shortestTimeout = noDelay != 0 ? 30 : 100;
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

/// 0 while the message is incomplete. Its first fragment says how many must be here; the message then ends with
/// the first fragment that says it is the last, or with the last one that is here.
std::size_t Conversation::nextMessageFragments() const {
    if (_readable == 0) return 0;
    const std::size_t announced = _incoming[0].fragmentsToCome + std::size_t{1};
    if (_readable < announced) return 0;
    for (std::size_t i = 0; i < _readable; ++i)
        if (_incoming[i].fragmentsToCome == 0) return i + 1;
    return _readable;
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
    const bool wasFull = freeWindow() == 0;
    for (std::size_t i = 0; i < fragments; ++i) {
        base::append(target, _incoming[0].data);
        recycle(_incoming.popFront().data);
        ++_firstIncoming;
        --_readable;
    }
    makeReadable();
    // A peer that was told of a full window would otherwise wait until its next question.
    if (wasFull && freeWindow() > 0) _windowAnswerDue = true;
    return true;
}

InputResult Conversation::take(base::ByteSpan& datagram, std::optional<Segment>& segment) const {
    // Whose a segment is comes first, so that a datagram of another conversation says so however it was cut.
    if (base::ByteReader(datagram).read<std::uint32_t>() != _id) return InputResult::Foreign;
    segment = Segment::take(datagram);
    if (!segment) return InputResult::Truncated;
    if (segment->command < Command::Data || segment->command > Command::WindowAnswer)
        return InputResult::UnknownCommand;
    return InputResult::Accepted;
}

InputResult Conversation::input(base::ByteSpan datagram) {
    if (datagram.size() < Segment::headerSize) return InputResult::Truncated;
    const std::uint32_t firstBefore = _firstOutgoing;
    std::optional<std::uint32_t> furthest;
    // Anything shorter than a header at the end is padding.
    while (datagram.size() >= Segment::headerSize) {
        std::optional<Segment> segment;
        if (const InputResult result = take(datagram, segment); result != InputResult::Accepted) return result;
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
    }
    if (furthest) countFastAcknowledgements(*furthest);
    if (lead(_firstOutgoing, firstBefore) > 0) _congestion.onAcknowledged(_remoteWindow, segmentSize());
    return InputResult::Accepted;
}

void Conversation::acceptData(const Segment& segment) {
    const std::int32_t offset = lead(segment.number, nextExpected());
    if (offset >= static_cast<std::int32_t>(_receiveWindow)) return;
    // A repeat is acknowledged too: it means that the first acknowledgement was lost.
    if (_receipts.size() < maxReceipts) _receipts.push_back({segment.number, segment.timestamp});
    if (offset < 0) return;

    const std::size_t index = _readable + static_cast<std::size_t>(offset);
    while (_incoming.size() <= index) _incoming.pushBack({});
    Incoming& slot = _incoming[index];
    if (slot.arrived) return;
    slot = {spareStorage(), segment.fragmentsToCome, true};
    base::append(slot.data, segment.data);
    makeReadable();
}

/// Hands the reader the segments that now follow without a gap, up to a receive window of them.
void Conversation::makeReadable() {
    while (_readable < _incoming.size() && _readable < _receiveWindow && _incoming[_readable].arrived) ++_readable;
}

void Conversation::acceptAcknowledgement(const Segment& segment) {
    if (const std::int32_t elapsed = lead(_now, segment.timestamp); elapsed >= 0)
        _roundTrip.addSample(elapsed, _interval, _shortestTimeout);
    if (const std::uint32_t index = segment.number - _firstOutgoing; index < _inFlight) acknowledge(index);
    retireAcknowledged();
}

void Conversation::acknowledge(std::size_t index) {
    if (std::exchange(_outgoing[index].acknowledged, true)) return;
    ++_acknowledgedAhead;
}

void Conversation::acknowledgeBefore(std::uint32_t number) {
    const std::uint32_t count = number - _firstOutgoing;
    if (count > _inFlight) return;  // Stale, or of segments that were never sent.
    for (std::size_t i = 0; i < count; ++i) acknowledge(i);
    retireAcknowledged();
}

void Conversation::retireAcknowledged() {
    while (_inFlight > 0 && _outgoing[0].acknowledged) {
        recycle(_outgoing.popFront().data);
        ++_firstOutgoing;
        --_inFlight;
        --_acknowledgedAhead;
    }
}

void Conversation::countFastAcknowledgements(std::uint32_t furthest) {
    const std::uint32_t index = furthest - _firstOutgoing;
    if (index >= _inFlight) return;
    // Also when the later segment left before this one's latest copy: over a lossy link such acknowledgements keep
    // coming while that copy may be lost as well, and waiting for its time-out instead stalls everything behind it.
    for (std::size_t i = 0; i < index; ++i) ++_outgoing[i].fastAcknowledgements;
}

void Conversation::update(std::uint32_t now) {
    _now = now;
    if (!_flushAt) _flushAt = now;
    std::int32_t late = lead(now, *_flushAt);
    if (late >= clockJump || late < -clockJump) {
        _flushAt = now;
        late = 0;
    }
    if (late < 0) return;
    // On the grid, unless the caller fell a whole interval behind it.
    *_flushAt += _interval;
    if (lead(now, *_flushAt) >= 0) _flushAt = now + _interval;
    flush();
}

std::uint32_t Conversation::nextUpdate(std::uint32_t now) const {
    if (!_flushAt) return now;
    const std::int32_t toFlush = lead(*_flushAt, now);
    if (toFlush <= 0 || toFlush > clockJump) return now;
    std::int32_t wait = std::min(toFlush, _interval);
    for (std::size_t i = 0; i < _inFlight; ++i) {
        if (_outgoing[i].acknowledged) continue;
        const std::int32_t toResend = lead(_outgoing[i].resendAt, now);
        if (toResend <= 0) return now;
        wait = std::min(wait, toResend);
    }
    return now + static_cast<std::uint32_t>(wait);
}

void Conversation::flush() {
    if (!_flushAt) return;
    writeWindowProbes(writeAcknowledgements());
    writeData(admitNewSegments());
    emitDatagram();
}

void Conversation::flushAcknowledgements() {
    if (!_flushAt) return;
    writeAcknowledgements();
    emitDatagram();
}

Conversation::Receipt Conversation::writeAcknowledgements() {
    Receipt last;
    for (const Receipt& receipt : _receipts) {
        write({.command = Command::Acknowledgement, .timestamp = receipt.timestamp, .number = receipt.number});
        last = receipt;
    }
    _receipts.clear();
    return last;
}

/// A closed remote window is asked after again and again, each time half as late again, since the news that it opened
/// may be lost.
void Conversation::writeWindowProbes(const Receipt& last) {
    if (_remoteWindow > 0) {
        _probeWait = 0;
        _probeAt = 0;
    } else if (_probeWait == 0) {
        _probeWait = firstProbeWait;
        _probeAt = _now + _probeWait;
    } else if (lead(_now, _probeAt) >= 0) {
        _probeWait = std::min(_probeWait + _probeWait / 2, longestProbeWait);
        _probeAt = _now + _probeWait;
        _windowQuestionDue = true;
    }
    // They carry what the acknowledgements before them carried.
    const auto probe = [&](Command command) {
        write({.command = command, .timestamp = last.timestamp, .number = last.number});
    };
    if (std::exchange(_windowQuestionDue, false)) probe(Command::WindowQuestion);
    if (std::exchange(_windowAnswerDue, false)) probe(Command::WindowAnswer);
}

std::size_t Conversation::admitNewSegments() {
    std::size_t window = std::min(_sendWindow, _remoteWindow);
    if (_congestionControl) window = static_cast<std::size_t>(std::min<std::uint64_t>(window, _congestion.size()));
    _inFlight = std::max(_inFlight, std::min(window, _outgoing.size()));
    return window;
}

void Conversation::writeData(std::size_t window) {
    const int resendAfter = _resendAfter > 0 ? _resendAfter : std::numeric_limits<int>::max();
    // Without delay, the first time-out is the link's own; otherwise it waits an eighth longer.
    const std::int32_t firstExtra = _noDelay == 0 ? _roundTrip.timeout() >> 3 : 0;
    bool anyTimedOut = false;
    bool anyFastResent = false;
    for (std::size_t i = 0; i < _inFlight; ++i) {
        Outgoing& segment = _outgoing[i];
        if (segment.acknowledged) continue;
        if (segment.transmissions == 0) {
            segment.timeout = _roundTrip.timeout();
            segment.resendAt = _now + static_cast<std::uint32_t>(segment.timeout + firstExtra);
        } else if (lead(_now, segment.resendAt) >= 0) {
            // Mode 0 doubles the time-out, at least by the link's; mode 1 adds half of its own, which keeps growing
            // beyond the longest that the link gives; the faster modes add half the link's.
            const std::int32_t step = _noDelay == 0   ? std::max(segment.timeout, _roundTrip.timeout())
                                      : _noDelay == 1 ? segment.timeout / 2
                                                      : _roundTrip.timeout() / 2;
            segment.timeout = static_cast<std::int32_t>(
                std::min<std::int64_t>(std::int64_t{segment.timeout} + step, std::numeric_limits<std::int32_t>::max()));
            segment.resendAt = _now + static_cast<std::uint32_t>(segment.timeout);
            anyTimedOut = true;
        } else if (segment.fastAcknowledgements >= resendAfter && segment.transmissions <= fastResendLimit) {
            segment.fastAcknowledgements = 0;
            segment.resendAt = _now + static_cast<std::uint32_t>(segment.timeout);
            anyFastResent = true;
        } else {
            continue;
        }
        ++segment.transmissions;
        writeSegment(i);
    }
    if (anyFastResent) _congestion.onFastResend(_inFlight, static_cast<std::uint64_t>(resendAfter), segmentSize());
    if (anyTimedOut) _congestion.onTimeout(window, segmentSize());
    _congestion.keepOpen(segmentSize());
}

void Conversation::writeSegment(std::size_t index) {
    const Outgoing& segment = _outgoing[index];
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
    segment.receivedBefore = nextExpected();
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
