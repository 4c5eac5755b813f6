/*
 * Lets threads move the bytes while the main thread makes the decisions. `Send` queues buffers for
 * the send thread; received bytes are copied into pooled chunks and queued until `OnUpdate` passes
 * them to the handler, then closes a failed connection or starts the threads of a connected one.
 * Each `abandon` changes `_attempt`, by which a method notices that a callback has ended its
 * attempt.
 */
#include "net/connections/threaded_connection.h"

#include "base/format.h"
#include "base/scope_exit.h"
#include "host/app/log.h"
#include "net/buffers/byte_buffer_allocator.h"

namespace Tavrin::Net {

ThreadedConnection::~ThreadedConnection() {
    dropUnpassedChunks();
    releaseAll(_sendQueue);
}

void ThreadedConnection::OnUpdate() {
    const auto self = keepAlive();
    PeekMessage();
    // A thread queues its last chunk before it reports the failure, and may have done both just now.
    if (state() == ConnectionState::Closing) {
        const std::uint64_t attempt = _attempt;
        PeekMessage();
        // If the handler reconnected and the new attempt has failed too, its close waits for the
        // next update.
        if (attempt == _attempt && state() == ConnectionState::Closing) Close();
    } else if (state() == ConnectionState::Connected) {
        OnConnected();
    }
}

void ThreadedConnection::PeekMessage() {
    auto& chunks = _endPointPacketsCopy;
    // Passed entries go in one sweep: if the handler threw on the third of 5 chunks, the last 2
    // stay in front of the new ones.
    chunks.erase(chunks.begin(), chunks.begin() + std::exchange(_passedChunks, 0));
    _recvQueue.TransferTo(chunks);
    // The handler may empty or refill the list, so each chunk leaves it before it is passed.
    while (_passedChunks < chunks.size()) {
        const IO::HeldBuffer chunk(std::move(chunks[_passedChunks++]));
        if (_endPointPacketHandler) _endPointPacketHandler(chunk.get());
    }
}

void ThreadedConnection::dropUnpassedChunks() {
    while (_passedChunks < _endPointPacketsCopy.size()) _endPointPacketsCopy[_passedChunks++]->Release();
}

void ThreadedConnection::Close() {
    if (state() == ConnectionState::Closed) return;
    const auto self = keepAlive();
    abandon();
    const base::ScopeExit forgetCause([this, cause = status()] { clearError(cause); });
    if (Closed) Closed();
}

void ThreadedConnection::abandon() {
    // The order matters: the state ends the threads' loops, `stopTransport` joins them, and only
    // then can no thread add to the queue being emptied.
    setState(ConnectionState::Closed);
    ++_attempt;
    stopTransport();
    releaseAll(_recvQueue);
}

void ThreadedConnection::startAttempt() {
    closeForNewAttempt();
    // Chunks already taken off the queue survive a plain close, and would reach the handler as
    // part of the new stream.
    dropUnpassedChunks();
    setState(ConnectionState::Connecting);
}

bool ThreadedConnection::announceConnecting() {
    const std::uint64_t attempt = _attempt;
    if (Connecting) Connecting();
    return attempt == _attempt;
}

void ThreadedConnection::OnConnected() {
    const auto self = keepAlive();
    // A close or reconnect in the callback changes `_attempt`, while `abort` changes only the
    // state, so both are checked.
    const auto startThreads = [this, attempt = _attempt] {
        if (attempt == _attempt && isRunning()) startSendRecvThread();
    };
    try {
        ConnectionBase::OnConnected();
    } catch (...) {
        // Otherwise it would read as running for ever, and never move a byte.
        startThreads();
        throw;
    }
    startThreads();
}

void ThreadedConnection::Send(const IO::ByteBufferPtr& buffer) {
    if (!buffer) return;
    // Queued before the event is set, or the sender could wake, find nothing and wait again.
    _sendQueue.PushBack(buffer->Retain());
    _sendEvent.set();
}

void ThreadedConnection::queueReceived(base::ByteSpan bytes) {
    _recvBytes += bytes.size();
    IO::HeldBuffer chunk(IO::ByteBufferPooledAllocator::Default().Alloc(static_cast<int>(bytes.size())));
    chunk->WriteBytes(bytes);
    _recvQueue.PushBack(chunk.handOver());
}

IO::ByteBufferPtr ThreadedConnection::nextToSend() {
    while (IO::ByteBufferPtr buffer = _sendQueue.Pop()) {
        // A send of an empty buffer could report 0 bytes, which the send loop takes for a lost
        // peer.
        if (buffer->readableBytes() > 0) return buffer;
        buffer->Release();
    }
    return nullptr;
}

void ThreadedConnection::countSent(IO::ByteBuffer& buffer, int count) {
    // Logged before the bytes are consumed: 30 sent of 100 prints 30/100, and the total leaves out
    // these 30.
    if (debugMode)
        host::logInfo(
            base::format("[socket] sent {0}/{1} bytes (total: {2})", count, buffer.readableBytes(), sentBytes()));
    _sentBytes += count;
    buffer.ReadBytes(count);
}

void ThreadedConnection::releaseAll(ByteBufferQueue& queue) {
    while (const IO::ByteBufferPtr buffer = queue.Pop()) buffer->Release();
}

}  // namespace Tavrin::Net
