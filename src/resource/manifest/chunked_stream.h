#pragma once

#include <memory>

#include "base/stream.h"
#include "resource/manifest/chunk_cipher.h"

namespace ovix::resource {

/// Reads chunk-encrypted content as plain bytes, in any order, decrypting only the chunks that a read touches; the
/// last one stays cached. The stored file is cut into chunks of one size, each encrypted on its own, the last one
/// padded with zeros, so plain and stored offsets agree. One thread at a time.
class ChunkedStream final : public base::Stream {
public:
    /// 512 below 512, else a multiple of 512.
    static int GetChunkSize(int chunkSize);
    static std::unique_ptr<ChunkCipher> CreateDecryptor(const ChunkCipher::Key& key);
    /// Writes `plain` as this stream reads it, for tools.
    static void Encrypt(ChunkCipher& transform, int chunkSize, base::ByteSpan plain, base::Stream& output);

    /// `inner` must read and seek, else ArgumentError. Unless `leaveOpen`, closing this stream closes it.
    ChunkedStream(const ChunkCipher::Key& key, std::shared_ptr<base::Stream> inner, std::int64_t rsize, int chunkSize,
                  bool leaveOpen);
    ChunkedStream(std::unique_ptr<ChunkCipher> transform, std::shared_ptr<base::Stream> inner, std::int64_t rsize,
                  int chunkSize, bool leaveOpen);
    ~ChunkedStream() override;

    bool canRead() const override { return _readable; }
    bool canSeek() const override { return _readable; }
    bool canWrite() const override { return false; }
    /// Never more than `rsize` bytes: a stored file that is cut short ends the read at its end.
    std::size_t read(std::span<std::byte> buffer) override;
    std::int64_t seek(std::int64_t offset, base::SeekOrigin origin = base::SeekOrigin::Begin) override;
    std::int64_t position() const override { return _position; }
    /// OutOfRangeError outside 0 to `length`.
    void setPosition(std::int64_t position) override;
    std::int64_t length() const override { return _rsize; }
    void setLength(std::int64_t) override;
    void write(base::ByteSpan) override;
    void close() override;

private:
    /// The plain bytes of the chunk that starts there; fewer than a chunk at the end of the stored file.
    std::size_t ReadChunk(std::int64_t chunkBegin);
    /// Reads and decrypts the chunks that start at `begin` into `target`, which holds whole chunks but the last; the
    /// cached chunk stays as it was. Returns the whole blocks that were read.
    std::size_t fillFrom(std::int64_t begin, std::span<std::byte> target);

    std::int64_t _position = 0;
    std::int64_t _rsize;
    bool _readable = true;
    base::Bytes _chunk;
    std::int64_t _cachedChunk = -1;  ///< Where the chunk in the buffer starts; -1 for none.
    std::size_t _cachedLength = 0;
    bool _leaveOpen;
    std::shared_ptr<base::Stream> _inner;
    std::int64_t _innerPosition = -1;  ///< Where this stream left the inner one; -1 when it has not read yet.
    std::unique_ptr<ChunkCipher> _transform;
};

}  // namespace ovix::resource
