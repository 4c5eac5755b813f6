#pragma once

#include <cstdint>
#include <filesystem>

#include "base/bytes.h"

namespace base {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

/// A sequence of bytes with a position, used by one thread at a time. What a stream cannot do throws
/// NotSupportedError; a failure of the device throws IoError; any use after `close` throws DisposedError.
class Stream {
public:
    virtual ~Stream() = default;

    virtual bool canRead() const { return false; }
    virtual bool canWrite() const { return false; }
    virtual bool canSeek() const { return false; }

    /// Returns how many bytes were read: 0 at the end, and possibly fewer than asked for before it.
    virtual std::size_t read(std::span<std::byte> buffer);
    /// Writes all of the bytes.
    virtual void write(ByteSpan bytes);
    /// Returns the new position.
    virtual std::int64_t seek(std::int64_t offset, SeekOrigin origin = SeekOrigin::Begin);
    virtual std::int64_t position() const;
    virtual void setPosition(std::int64_t position) { seek(position); }
    virtual std::int64_t length() const;
    virtual void setLength(std::int64_t length);
    virtual void flush() {}
    /// Reports errors that a destructor would have to swallow. Closing twice is harmless.
    virtual void close() {}

    /// Reads until the buffer is full or the stream ends, and returns how many bytes that gave.
    std::size_t fill(std::span<std::byte> buffer);
    /// Throws IoError when the stream ends first.
    void readExactly(std::span<std::byte> buffer);
    Bytes readToEnd();
    void copyTo(Stream& target);

protected:
    /// Where a seek would land, for subclasses' `seek`. Throws IoError for a place before the start.
    std::int64_t seekTarget(std::int64_t offset, SeekOrigin origin) const;
};

/// A growable stream in memory. Its bytes stay readable through `bytes` and `take` after `close`.
class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(Bytes bytes) : _bytes(std::move(bytes)) {}

    bool canRead() const override { return !_closed; }
    bool canWrite() const override { return !_closed; }
    bool canSeek() const override { return !_closed; }
    std::size_t read(std::span<std::byte> buffer) override;
    void write(ByteSpan bytes) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin = SeekOrigin::Begin) override;
    std::int64_t position() const override;
    std::int64_t length() const override;
    void setLength(std::int64_t length) override;
    void close() override { _closed = true; }

    std::size_t capacity() const { return _bytes.capacity(); }
    void reserve(std::size_t capacity) { _bytes.reserve(capacity); }
    ByteSpan bytes() const { return _bytes; }
    /// Leaves the stream empty.
    Bytes take();

private:
    Bytes _bytes;
    std::int64_t _position = 0;
    bool _closed = false;
};

enum class FileMode {
    Read,    ///< The file must exist.
    Create,  ///< Read and write; an existing file is emptied.
    Append,  ///< Read and write, starting at the end; a missing file is made.
    New,     ///< Read and write a file made now; anything already at the path, a link too, is an error.
};

/// An unbuffered file.
class FileStream final : public Stream {
public:
    /// Throws FileNotFoundError or IoError, naming the path.
    explicit FileStream(const std::filesystem::path& path, FileMode mode = FileMode::Read);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;

    bool canRead() const override { return _descriptor >= 0; }
    bool canWrite() const override { return _descriptor >= 0 && _mode != FileMode::Read; }
    bool canSeek() const override { return _descriptor >= 0; }
    std::size_t read(std::span<std::byte> buffer) override;
    void write(ByteSpan bytes) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin = SeekOrigin::Begin) override;
    std::int64_t position() const override;
    std::int64_t length() const override;
    void setLength(std::int64_t length) override;
    void close() override;

    /// Returns once what was written would survive a loss of power.
    void sync();

private:
    std::filesystem::path _path;
    FileMode _mode;
    int _descriptor = -1;
};

}  // namespace base
