#include "common/files/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "base/format.h"
#include "base/number.h"
#include "base/scope_exit.h"

namespace ovix::common {
namespace {

/// Magic, deflate, no flags, the time 100, no extra flags, no operating system.
constexpr std::string_view header("\x1F\x8B\x08\x00\x64\x00\x00\x00\x00\xFF", 10);
constexpr int rawDeflate = -MAX_WBITS;
constexpr int gzipOnly = MAX_WBITS + 16;
constexpr int defaultMemoryLevel = 8;

/// zlib counts in 32 bits, so both of these may hand it only the start of a span.
void setInput(z_stream& stream, base::ByteSpan bytes) {
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = base::saturate<uInt>(bytes.size());
}

void setOutput(z_stream& stream, std::span<std::byte> room) {
    stream.next_out = reinterpret_cast<Bytef*>(room.data());
    stream.avail_out = base::saturate<uInt>(room.size());
}

}  // namespace

GZipOutputStreamWithOutTime::GZipOutputStreamWithOutTime(base::Stream& baseStream, int bufferSize)
    : _base(baseStream), _deflater(std::make_unique<z_stream>()) {
    if (bufferSize <= 0) throw base::OutOfRangeError("bufferSize");
    _buffer.resize(bufferSize);
    if (deflateInit2(_deflater.get(), _level, Z_DEFLATED, rawDeflate, defaultMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
}

GZipOutputStreamWithOutTime::~GZipOutputStreamWithOutTime() { deflateEnd(_deflater.get()); }

void GZipOutputStreamWithOutTime::SetLevel(int level) {
    if (level < Z_BEST_SPEED || level > Z_BEST_COMPRESSION) throw base::OutOfRangeError("level");
    _level = level;
    if (!canWrite()) return;
    // The level can only change between blocks, with nothing left to put out.
    if (state_ == OutputState::Footer) runDeflater(Z_BLOCK);
    deflateParams(_deflater.get(), level, Z_DEFAULT_STRATEGY);
}

void GZipOutputStreamWithOutTime::Write(base::ByteSpan buffer, int offset, int count) {
    if (offset < 0 || count < 0 || std::int64_t{offset} + count > std::ssize(buffer))
        throw base::OutOfRangeError("The offset and count lie outside the buffer");
    write(buffer.subspan(offset, count));
}

void GZipOutputStreamWithOutTime::write(base::ByteSpan bytes) {
    if (!canWrite()) throw base::InvalidOperationError("Write not permitted in current state");
    writeHeaderOnce();
    // When the base stream throws, the deflater must not be left pointing at the caller's bytes.
    const base::ScopeExit forgetInput([this] { setInput(*_deflater, {}); });
    while (!bytes.empty()) {
        setInput(*_deflater, bytes);
        bytes = bytes.subspan(_deflater->avail_in);
        crc = crc32(crc, _deflater->next_in, _deflater->avail_in);
        runDeflater(Z_NO_FLUSH);
    }
}

void GZipOutputStreamWithOutTime::Finish() {
    if (!canWrite()) return;
    writeHeaderOnce();
    state_ = OutputState::Finished;
    runDeflater(Z_FINISH);

    base::Bytes trailer;
    base::appendInt(trailer, crc);
    base::appendInt(trailer, static_cast<std::uint32_t>(_deflater->total_in));
    _base.write(trailer);
}

void GZipOutputStreamWithOutTime::Close() {
    std::exception_ptr failure;
    try {
        Finish();
    } catch (...) {
        failure = std::current_exception();
    }
    if (std::exchange(state_, OutputState::Closed) != OutputState::Closed && IsStreamOwner) _base.close();
    if (failure) std::rethrow_exception(failure);
}

void GZipOutputStreamWithOutTime::writeHeaderOnce() {
    if (state_ != OutputState::Header) return;
    _base.write(base::asBytes(header));
    state_ = OutputState::Footer;
}

void GZipOutputStreamWithOutTime::runDeflater(int flushMode) {
    do {
        setOutput(*_deflater, _buffer);
        deflate(_deflater.get(), flushMode);
        if (const std::size_t made = _buffer.size() - _deflater->avail_out) _base.write(std::span(_buffer).first(made));
    } while (_deflater->avail_out == 0);
}

base::Bytes gunzip(base::ByteSpan stream, std::size_t limit) {
    z_stream inflater{};
    if (inflateInit2(&inflater, gzipOnly) != Z_OK) throw std::bad_alloc();
    const base::ScopeExit end([&] { inflateEnd(&inflater); });
    const auto damaged = [&](std::string_view reason) {
        return base::FormatError(base::format("Bad gzip stream: {0}", reason));
    };

    // The trailer's size is only a hint, believed as far as the input makes it plausible. One byte more than the
    // limit is room enough to tell that the content is too long.
    const std::size_t claimed = stream.size() < 4 ? 0 : base::loadInt<std::uint32_t>(stream.last(4));
    base::Bytes content(std::min(std::min(claimed, stream.size() * 32) + 1024, limit) + 1);
    std::size_t size = 0;
    while (true) {
        if (size == content.size()) {
            if (size > limit) throw damaged(base::format("it holds more than {0} bytes", limit));
            content.resize(size <= limit / 2 ? size * 2 : limit + 1);
        }
        setInput(inflater, stream);
        setOutput(inflater, std::span(content).subspan(size));
        const uInt offered = inflater.avail_in, room = inflater.avail_out;
        const int result = inflate(&inflater, Z_NO_FLUSH);
        stream = stream.subspan(offered - inflater.avail_in);
        size += room - inflater.avail_out;

        if (result == Z_STREAM_END) {
            if (stream.empty()) break;
            // Only another whole member may follow: the inflater refuses anything else as its header.
            inflateReset(&inflater);
        } else if (result != Z_OK) {
            throw damaged(inflater.msg ? inflater.msg : "it ends early");
        }
    }
    if (size > limit) throw damaged(base::format("it holds more than {0} bytes", limit));
    content.resize(size);
    return content;
}

}  // namespace ovix::common
