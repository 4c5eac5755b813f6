#pragma once

#include <functional>
#include <vector>

#include "base/ring_queue.h"
#include "host/kcp/pacing.h"
#include "host/kcp/segment.h"

namespace host::kcp {

/// Why a datagram was dropped, under the numbers that the bindings report.
enum class InputResult { Accepted = 0, Foreign = -1, Truncated = -2, UnknownCommand = -3 };

/// One end of a KCP conversation: reliable, ordered messages over datagrams that may be lost, doubled or reordered.
///
/// It knows no socket and no clock: datagrams come through `input` and leave through the output, and the caller tells
/// the time, in milliseconds from any origin. One thread at a time.
class Conversation {
public:
    /// The datagram is valid during the call, which must not call back into this conversation.
    using Output = std::function<void(base::ByteSpan datagram)>;

    /// Both ends must agree on `firstNumber`; game servers count from 0.
    Conversation(std::uint32_t id, Output output, std::uint32_t firstNumber = 0);

    std::uint32_t id() const { return _id; }

    /// `noDelay` 0 doubles a time-out that ended and waits an eighth longer the first time; 1 makes it half as long
    /// again, 2 and above add half the link's time-out; every mode but 0 also allows shorter time-outs. `interval` is
    /// the time between flushes, 10 to 5000 ms; a segment is sent again once `resendAfter` later ones were
    /// acknowledged (0: never). A negative value leaves its setting alone.
    void tune(int noDelay, int interval, int resendAfter, int noCongestionWindow);
    /// Counts from the next round-trip sample.
    void setShortestTimeout(int milliseconds) { _shortestTimeout = milliseconds; }
    /// Returns false for a size that no datagram with data can have.
    bool setMtu(int bytes);
    /// In segments; 0 or less leaves a window alone. The receive window always holds the largest message.
    void setWindows(int send, int receive);
    /// A stream fills its segments and keeps no message boundaries.
    void setStreamMode(bool stream) { _stream = stream; }

    std::size_t segmentSize() const { return _mtu - Segment::headerSize; }
    std::size_t maxMessageSize() const { return maxFragments * segmentSize(); }
    std::size_t sendWindow() const { return _sendWindow; }
    std::size_t remoteWindow() const { return _remoteWindow; }
    /// Segments that are queued or not yet acknowledged.
    std::size_t waitingCount() const { return _outgoing.size() - _acknowledgedAhead; }

    /// Queues a message, however many are waiting. Returns false for one above `maxMessageSize`.
    bool send(base::ByteSpan message);
    /// The size of the next message, once all of it is here.
    std::optional<std::size_t> peekSize() const;
    /// Moves the next message to the end of `target`. Returns false when there is none.
    bool receive(base::Bytes& target);
    /// Copies the next message to the end of `target` and leaves it queued. Returns false when there is none.
    bool peek(base::Bytes& target) const;
    /// Segments are ready to be read, but not the whole of the message that they begin.
    bool receivingMessage() const { return _readable > 0 && nextMessageFragments() == 0; }

    /// Takes the segments in order up to the first with a fault, which `input` then reports.
    InputResult input(base::ByteSpan datagram);

    /// The time that `input` and `flush` go by.
    void setTime(std::uint32_t now) { _now = now; }
    /// Sets the time, and flushes on every multiple of the interval after the first update, which always flushes.
    /// A clock 10 s or more past the next flush, or more than 10 s before it, starts the count again.
    void update(std::uint32_t now);
    /// When `update` next has work: `now` or later, no later than one interval on.
    std::uint32_t nextUpdate(std::uint32_t now) const;
    /// Sends everything that is due. Nothing leaves before the first update.
    void flush();
    void flushAcknowledgements();

private:
    static constexpr std::size_t smallestReceiveWindow = 128;
    static constexpr std::size_t maxFragments = smallestReceiveWindow - 1;

    struct Outgoing {
        base::Bytes data;
        std::uint8_t fragmentsToCome = 0;
        bool acknowledged = false;
        std::uint32_t resendAt = 0;
        std::int32_t timeout = 0;
        int transmissions = 0;         ///< 0 until it is first sent.
        int fastAcknowledgements = 0;  ///< Datagrams that acknowledged a later segment since it was last sent early.
    };

    struct Incoming {
        base::Bytes data;
        std::uint8_t fragmentsToCome = 0;
        bool arrived = false;
    };

    struct Receipt {
        std::uint32_t number = 0;
        std::uint32_t timestamp = 0;
    };

    /// Returns `Accepted` when the segment could be read and its command is known.
    InputResult take(base::ByteSpan& datagram, std::optional<Segment>& segment) const;
    void acceptData(const Segment& segment);
    void acceptAcknowledgement(const Segment& segment);
    void acknowledge(std::size_t index);
    void acknowledgeBefore(std::uint32_t number);
    void retireAcknowledged();
    /// `furthest` is the latest segment that a datagram acknowledged.
    void countFastAcknowledgements(std::uint32_t furthest);
    void makeReadable();
    std::size_t nextMessageFragments() const;

    /// Returns the last acknowledgement written, or zeros.
    Receipt writeAcknowledgements();
    void writeWindowProbes(const Receipt& last);
    /// Returns how many segments may be under way.
    std::size_t admitNewSegments();
    void writeData(std::size_t window);
    void writeSegment(std::size_t index);
    void write(Segment segment);
    void emitDatagram();

    /// What the receive window has left, for the peer.
    std::size_t freeWindow() const { return _receiveWindow - std::min(_readable, _receiveWindow); }
    std::uint32_t nextExpected() const { return _firstIncoming + static_cast<std::uint32_t>(_readable); }
    base::Bytes spareStorage();
    void recycle(base::Bytes storage);

    std::uint32_t _id;
    Output _output;

    std::size_t _mtu = 1400;
    std::size_t _sendWindow = 32;
    std::size_t _receiveWindow = smallestReceiveWindow;
    int _interval = 100;
    int _shortestTimeout = 100;
    int _resendAfter = 0;
    int _noDelay = 0;
    bool _congestionControl = true;
    bool _stream = false;

    std::uint32_t _now = 0;
    std::optional<std::uint32_t> _flushAt;  ///< None before the first update.

    base::RingQueue<Outgoing> _outgoing;  ///< Numbered from `_firstOutgoing`; the first `_inFlight` have been sent.
    std::uint32_t _firstOutgoing;
    std::size_t _inFlight = 0;
    std::size_t _acknowledgedAhead = 0;  ///< Acknowledged, but behind one that is not.
    std::size_t _remoteWindow = smallestReceiveWindow;
    RoundTrip _roundTrip;
    CongestionWindow _congestion;
    int _probeWait = 0;  ///< 0 while the remote window is open.
    std::uint32_t _probeAt = 0;
    bool _windowQuestionDue = false;
    bool _windowAnswerDue = false;

    /// Numbered from `_firstIncoming`. The first `_readable` have no gap and are the reader's, at most a receive window
    /// of them; the rest wait for those before them.
    base::RingQueue<Incoming> _incoming;
    std::uint32_t _firstIncoming;
    std::size_t _readable = 0;
    std::vector<Receipt> _receipts;  ///< Acknowledgements that we owe.

    base::Bytes _datagram;
    std::vector<base::Bytes> _spareStorage;
};

}  // namespace host::kcp
