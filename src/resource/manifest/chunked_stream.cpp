#include "resource/manifest/chunked_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ovix::resource {

int ChunkedStream::GetChunkSize(int chunkSize) { return chunkSize < 512 ? 512 : chunkSize & ~511; }

std::unique_ptr<ChunkCipher> ChunkedStream::CreateDecryptor(const ChunkCipher::Key& key) {
    return std::make_unique<ChunkCipher>(key, ChunkCipher::Direction::Decrypt);
}

void ChunkedStream::Encrypt(ChunkCipher& transform, int chunkSize, base::ByteSpan plain, base::Stream& output) {
    const auto length = static_cast<std::size_t>(GetChunkSize(chunkSize));
    base::Bytes chunk;
    for (std::size_t start = 0; start < plain.size(); start += length) {
        const base::ByteSpan piece = plain.subspan(start, std::min(length, plain.size() - start));
        chunk.assign(piece.begin(), piece.end());
        ChunkCipher::pad(chunk);
        transform.transform(chunk);
        output.write(chunk);
    }
}

ChunkedStream::ChunkedStream(const ChunkCipher::Key& key, std::shared_ptr<base::Stream> inner, std::int64_t rsize,
                             int chunkSize, bool leaveOpen)
    : ChunkedStream(CreateDecryptor(key), std::move(inner), rsize, chunkSize, leaveOpen) {}

ChunkedStream::ChunkedStream(std::unique_ptr<ChunkCipher> transform, std::shared_ptr<base::Stream> inner,
                             std::int64_t rsize, int chunkSize, bool leaveOpen)
    : _rsize(std::max<std::int64_t>(rsize, 0)),
      _chunk(static_cast<std::size_t>(GetChunkSize(chunkSize))),
      _leaveOpen(leaveOpen),
      _inner(std::move(inner)),
      _transform(std::move(transform)) {
    base::deref(_transform, "transform");
    if (!_inner || !_inner->canRead() || !_inner->canSeek())
        throw base::ArgumentError("Stream must CanRead && CanSeek");
    _inner->seek(0);
}

ChunkedStream::~ChunkedStream() {
    try {
        close();
    } catch (...) {
        // Closing a file that was only read loses nothing.
    }
}

std::size_t ChunkedStream::fillFrom(std::int64_t begin, std::span<std::byte> target) {
    // Asking the inner stream for its position costs a system call for a file; this stream knows it.
    if (_innerPosition != begin) _inner->seek(begin);
    _innerPosition = -1;
    const std::size_t count = _inner->fill(target);
    _innerPosition = begin + static_cast<std::int64_t>(count);
    // A stored file that was cut inside a block keeps only its whole blocks.
    const std::size_t whole = count / ChunkCipher::blockSize * ChunkCipher::blockSize;
    if (whole > 0) _transform->transformAll(target.first(whole), _chunk.size());
    return whole;
}

std::size_t ChunkedStream::ReadChunk(std::int64_t chunkBegin) {
    if (chunkBegin == _cachedChunk) return _cachedLength;
    // The buffer is about to change: until the chunk is decrypted it holds no chunk at all.
    _cachedChunk = -1;
    _cachedLength = fillFrom(chunkBegin, _chunk);
    _cachedChunk = chunkBegin;
    return _cachedLength;
}

std::size_t ChunkedStream::read(std::span<std::byte> buffer) {
    if (!_readable) throw base::DisposedError("The stream is closed");
    const auto chunkLength = static_cast<std::int64_t>(_chunk.size());
    std::size_t copied = 0;
    while (copied < buffer.size() && _position < _rsize) {
        const std::int64_t inside = _position % chunkLength;
        // Whole chunks that end before the content does go straight to the caller, read at once and without the
        // copy: a read of the inner stream costs more than decrypting a chunk.
        if (inside == 0 && _position != _cachedChunk) {
            const std::size_t chunks = std::min((buffer.size() - copied) / _chunk.size(),
                                                static_cast<std::size_t>((_rsize - _position - 1) / chunkLength));
            if (chunks > 0) {
                const std::size_t wanted = chunks * _chunk.size();
                const std::size_t count = fillFrom(_position, buffer.subspan(copied, wanted));
                copied += count;
                _position += static_cast<std::int64_t>(count);
                if (count < wanted) break;
                continue;
            }
        }
        const std::size_t available = ReadChunk(_position - inside);
        if (available <= static_cast<std::size_t>(inside)) break;
        const std::size_t count = std::min({available - static_cast<std::size_t>(inside),
                                            static_cast<std::size_t>(_rsize - _position), buffer.size() - copied});
        std::memcpy(buffer.data() + copied, _chunk.data() + inside, count);
        copied += count;
        _position += static_cast<std::int64_t>(count);
        if (available < _chunk.size()) break;
    }
    return copied;
}

std::int64_t ChunkedStream::seek(std::int64_t offset, base::SeekOrigin origin) {
    switch (origin) {
        case base::SeekOrigin::Begin: setPosition(offset); break;
        case base::SeekOrigin::Current: setPosition(_position + offset); break;
        case base::SeekOrigin::End: setPosition(_rsize + offset); break;
        default: throw base::ArgumentError("origin");
    }
    return _position;
}

void ChunkedStream::setPosition(std::int64_t position) {
    if (!_readable) throw base::DisposedError("The stream is closed");
    if (position == _position) return;
    if (position < 0 || position > _rsize) throw base::OutOfRangeError("position");
    _position = position;
}

void ChunkedStream::setLength(std::int64_t) { throw base::NotSupportedError("An encrypted stream is read only"); }
void ChunkedStream::write(base::ByteSpan) { throw base::NotSupportedError("An encrypted stream is read only"); }

void ChunkedStream::close() {
    if (!std::exchange(_readable, false)) return;
    if (!_leaveOpen && _inner) _inner->close();
}

}  // namespace ovix::resource
