#pragma once

#include <memory>

#include "base/stream.h"

struct z_stream_s;

namespace ovix::common {

/// Writes a gzip stream whose header carries a constant time, so that equal input always gives equal output. The
/// stream is only whole after `Finish` or `Close`; the destructor writes nothing.
class GZipOutputStreamWithOutTime final : public base::Stream {
public:
    enum class OutputState { Header = 0, Footer = 1, Finished = 2, Closed = 3 };

    /// `baseStream` must outlive the writer.
    explicit GZipOutputStreamWithOutTime(base::Stream& baseStream, int bufferSize = 4096);
    ~GZipOutputStreamWithOutTime() override;

    /// Whether closing the writer closes the base stream.
    bool IsStreamOwner = true;

    /// From 1 to 9, else OutOfRangeError.
    void SetLevel(int level);
    int GetLevel() const { return _level; }

    void Write(base::ByteSpan buffer, int offset, int count);
    void Finish();
    /// Closes even when finishing fails, and then throws that error.
    void Close();

    bool canWrite() const override { return state_ < OutputState::Finished; }
    void write(base::ByteSpan bytes) override;
    void flush() override { _base.flush(); }
    void close() override { Close(); }

private:
    void writeHeaderOnce();
    void runDeflater(int flushMode);

    base::Stream& _base;
    base::Bytes _buffer;
    std::unique_ptr<z_stream_s> _deflater;
    int _level = 6;
    std::uint32_t crc = 0;
    OutputState state_ = OutputState::Header;
};

/// The content of a gzip stream of one or more members, which is at most `limit` bytes long. Throws FormatError when
/// the stream is damaged or cut short, when anything but another whole member follows a member, and when its content
/// would pass the limit, which inflating stops at.
base::Bytes gunzip(base::ByteSpan stream, std::size_t limit);

}  // namespace ovix::common
