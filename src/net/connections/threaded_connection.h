#pragma once

#include <thread>
#include <vector>

#include "base/thread.h"
#include "net/buffers/locked_queue.h"
#include "net/connections/connection_base.h"

namespace Tavrin::Net {

/// What the socket and KCP connections share: threads that trade buffers with the main thread through two queues.
///
/// The destructor of the most derived class calls `abandon`, so that no thread outlives what it uses.
class ThreadedConnection : public ConnectionBase {
public:
    /// Logs every send.
    std::atomic<bool> debugMode = false;

    ~ThreadedConnection() override;

    std::uint64_t sentBytes() const { return _sentBytes; }
    std::uint64_t recvBytes() const { return _recvBytes; }

    /// Passes on the received chunks, then acts on the state. When the handler throws, the rest wait for the next call.
    void OnUpdate() override;
    /// Returns once the threads have ended.
    void Close() override;
    void OnConnected() override;
    using ConnectionBase::Send;
    /// Retains the buffer and consumes its readable bytes later, on another thread; the caller only releases it.
    void Send(const IO::ByteBufferPtr& buffer) override;

protected:
    static constexpr int largestChunk = 2048;

    virtual void startSendRecvThread() = 0;
    /// Wakes and joins every thread, then gives up the socket.
    virtual void stopTransport() = 0;
    void abandon() final;

    /// Closes, and goes to `Connecting`.
    void startAttempt();
    /// Invokes `Connecting`. Returns false when that ended the attempt.
    bool announceConnecting();

    void queueReceived(base::ByteSpan bytes);
    /// The next buffer that has anything to send, with its count; or null.
    IO::ByteBufferPtr nextToSend();
    void countSent(IO::ByteBuffer& buffer, int count);

    static void releaseAll(ByteBufferQueue& queue);
    static void stop(std::jthread& thread) { thread = {}; }

    base::Bytes RECV_BUFFER_;
    ByteBufferQueue _sendQueue;
    base::AutoResetEvent _sendEvent;

private:
    void PeekMessage();
    void dropUnpassedChunks();

    ByteBufferQueue _recvQueue;
    std::vector<IO::ByteBufferPtr> _endPointPacketsCopy;
    std::size_t _passedChunks = 0;  ///< Of `_endPointPacketsCopy`.
    std::uint64_t _attempt = 0;     ///< Changes with every close, which shows what a callback has done.
    std::atomic<std::uint64_t> _sentBytes = 0;
    std::atomic<std::uint64_t> _recvBytes = 0;
};

}  // namespace Tavrin::Net
