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

    /// `noDelay` shortens the time-outs and their back-off; `interval` is the time between flushes, 10 to 5000 ms; a
    /// segment is sent again once `resendAfter` later ones were acknowledged (0: never). A negative value leaves its
    /// setting alone.
    void tune(int noDelay, int interval, int resendAfter, int noCongestionWindow);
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
    std::size_t waitingCount() const { return _outgoing.size(); }

    /// Queues a message, however many are waiting. Returns false for one above `maxMessageSize`.
    bool send(base::ByteSpan message);
    /// The size of the next message, once all of it is here.
    std::optional<std::size_t> peekSize() const;
    /// Moves the next message to the end of `target`. Returns false when there is none.
    bool receive(base::Bytes& target);
    /// Copies the next message to the end of `target` and leaves it queued. Returns false when there is none.
    bool peek(base::Bytes& target) const;
    /// The first fragments of the next message are here, in order, but not all of them.
    bool receivingMessage() const { return _inOrder > 0 && nextMessageFragments() == 0; }

    /// A datagram with any fault is dropped whole.
    InputResult input(base::ByteSpan datagram);

    void setTime(std::uint32_t now) { _now = now; }
    /// Sets the time, and flushes when the interval has passed.
    void update(std::uint32_t now);
    /// When `update` next has work: `now` or later.
    std::uint32_t nextUpdate(std::uint32_t now) const;
    /// Sends everything that is due.
    void flush();
    void flushAcknowledgements();

private:
    static constexpr std::size_t smallestReceiveWindow = 128;
    static constexpr std::size_t maxFragments = smallestReceiveWindow - 1;

    struct Outgoing {
        base::Bytes data;
        std::uint8_t fragmentsToCome = 0;
        bool acknowledged = false;
        std::uint32_t sentAt = 0;
        int timeout = 0;
        int transmissions = 0;
        int overtaken = 0;  ///< How many datagrams acknowledged a later segment since this one was last sent.
    };

    struct Incoming {
        base::Bytes data;
        std::uint8_t fragmentsToCome = 0;
        bool arrived = false;
    };

    struct Receipt {
        std::uint32_t number;
        std::uint32_t timestamp;
    };

    InputResult validate(base::ByteSpan datagram) const;
    void acceptData(const Segment& segment);
    void acceptAcknowledgement(const Segment& segment);
    void acknowledgeBefore(std::uint32_t number);
    void retireAcknowledged();
    /// `furthest` is the latest segment that a datagram acknowledged.
    void countOvertaking(std::uint32_t furthest);
    std::size_t nextMessageFragments() const;

    void writeAcknowledgements();
    void writeWindowProbes();
    void writeRetransmissions();
    void writeNewSegments();
    void writeData(std::size_t index);
    void write(Segment segment);
    void emitDatagram();

    std::size_t freeWindow() const { return _receiveWindow - std::min(_inOrder, _receiveWindow); }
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
    bool _noDelay = false;
    bool _congestionControl = true;
    bool _stream = false;

    std::uint32_t _now = 0;
    std::optional<std::uint32_t> _lastUpdate;

    base::RingQueue<Outgoing> _outgoing;  ///< Numbered from `_firstOutgoing`; the first `_inFlight` have been sent.
    std::uint32_t _firstOutgoing;
    std::size_t _inFlight = 0;
    std::size_t _remoteWindow = smallestReceiveWindow;
    RoundTrip _roundTrip;
    CongestionWindow _congestion;
    int _probeDelay = 0;  ///< 0 while the remote window is open.
    std::uint32_t _probeAt = 0;

    base::RingQueue<Incoming> _incoming;  ///< Numbered from `_firstIncoming`; the first `_inOrder` have no gap.
    std::uint32_t _firstIncoming;
    std::size_t _inOrder = 0;
    std::vector<Receipt> _receipts;  ///< Acknowledgements that we owe.
    bool _windowAnswerDue = false;

    base::Bytes _datagram;
    std::vector<base::Bytes> _spareStorage;
};

}  // namespace host::kcp
