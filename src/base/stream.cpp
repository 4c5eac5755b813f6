/*
 * Byte streams over memory and over POSIX file descriptors, behind one base class. The basic
 * operations throw in the base class until a subclass overrides them, while filling a buffer,
 * reading to the end and copying are loops over the virtual `read` and `write`. Both subclasses
 * work out their seeks with `seekTarget`, which in turn asks the subclass for its length or
 * position. Reads and writes of a stream share one position, so their order matters.
 */
#include "base/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "base/format.h"

namespace base {
namespace {

[[noreturn]] void unsupported(std::string_view action) {
    throw NotSupportedError(format("The stream cannot {0}", action));
}

// Kept apart from `unsupported` so that use after `close` is reported as such, and not as a
// missing ability.
void requireOpen(bool open) {
    if (!open) throw DisposedError("The stream is closed");
}

void requireLength(std::int64_t length) {
    if (length < 0) throw OutOfRangeError("A stream's length cannot be negative");
}

// Takes the error code by value, since building the message may itself change `errno`.
[[noreturn]] void throwFileError(std::string_view action, const std::filesystem::path& path, int code) {
    const std::string message =
        format("Cannot {0} '{1}': {2}", action, path.string(), std::generic_category().message(code));
    // ENOTDIR means that a parent in the path is no folder, so the file cannot exist either.
    if (code == ENOENT || code == ENOTDIR) throw FileNotFoundError(message);
    throw IoError(message);
}

/// Makes a system call, again for as long as signals interrupt it, and throws when it fails.
template <class Call>
auto checked(std::string_view action, const std::filesystem::path& path, Call call) {
    // Relies on calls that answer a negative number and set `errno` on failure. The result is thus
    // never negative, and callers can turn it into an unsigned count.
    while (true) {
        if (const auto result = call(); result >= 0) return result;
        if (errno != EINTR) throwFileError(action, path, errno);
    }
}

// Append has no flag of its own: the constructor moves to the end once, and later writes go
// wherever the position is. O_EXCL works together with the O_CREAT that every mode but Read sets.
int openFlags(FileMode mode) {
    return O_CLOEXEC | (mode == FileMode::Read ? O_RDONLY : O_RDWR | O_CREAT) |
           (mode == FileMode::Create ? O_TRUNC : 0) | (mode == FileMode::New ? O_EXCL : 0);
}

}  // namespace

std::size_t Stream::read(std::span<std::byte>) { unsupported("read"); }
void Stream::write(ByteSpan) { unsupported("write"); }
std::int64_t Stream::seek(std::int64_t, SeekOrigin) { unsupported("seek"); }
std::int64_t Stream::position() const { unsupported("tell its position"); }
std::int64_t Stream::length() const { unsupported("tell its length"); }
void Stream::setLength(std::int64_t) { unsupported("change its length"); }

std::int64_t Stream::seekTarget(std::int64_t offset, SeekOrigin origin) const {
    // The length or position is asked for only when the origin needs it. With Begin nothing here
    // notices a closed stream, so each `seek` checks that itself.
    const std::int64_t from = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::End ? length() : position();
    std::int64_t target = 0;
    // A place past the end is allowed. In a stream of 10 bytes, -3 from the end gives 7, while -11
    // gives -1 and throws.
    if (__builtin_add_overflow(from, offset, &target) || target < 0)
        throw IoError("The position lies outside the stream");
    return target;
}

std::size_t Stream::fill(std::span<std::byte> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        // One read may give less than is left, so each goes on where the last one stopped: of 10
        // bytes, 4 may come first and then 6.
        const std::size_t count = read(buffer.subspan(filled));
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

void Stream::readExactly(std::span<std::byte> buffer) {
    // The bytes that did arrive are in the buffer and the position has moved past them, even when
    // this throws.
    if (const std::size_t count = fill(buffer); count < buffer.size())
        throw IoError(format("The stream ended after {0} of {1} bytes", count, buffer.size()));
}

// Starts at the current position, not at the beginning.
Bytes Stream::readToEnd() {
    MemoryStream all;
    copyTo(all);
    return all.take();
}

void Stream::copyTo(Stream& target) {
    // One buffer serves all rounds, and only the part that the last read filled is passed on.
    Bytes buffer(64 * 1024);
    while (const std::size_t count = read(buffer)) target.write(ByteSpan(buffer).first(count));
}

std::size_t MemoryStream::read(std::span<std::byte> buffer) {
    // A seek may have left the position past the end; the rest is then empty and the read returns
    // 0. `length` also throws for a closed stream.
    const ByteSpan rest = bytes().subspan(std::min(_position, length()));
    const std::size_t count = std::min(buffer.size(), rest.size());
    std::copy_n(rest.begin(), count, buffer.begin());
    _position += count;
    return count;
}

void MemoryStream::write(ByteSpan bytes) {
    // Done before the test for no bytes, so that a closed stream throws even then.
    const std::int64_t end = seekTarget(std::ssize(bytes), SeekOrigin::Current);
    if (bytes.empty()) return;
    // Only ever grows here: 5 bytes at position 8 of 10 make the length 13, while 5 bytes at
    // position 2 leave it at 10 and keep what follows them.
    if (end > length()) setLength(end);
    std::ranges::copy(bytes, _bytes.begin() + _position);
    _position = end;
}

std::int64_t MemoryStream::seek(std::int64_t offset, SeekOrigin origin) {
    requireOpen(!_closed);
    return _position = seekTarget(offset, origin);
}

std::int64_t MemoryStream::position() const {
    requireOpen(!_closed);
    return _position;
}

std::int64_t MemoryStream::length() const {
    requireOpen(!_closed);
    return std::ssize(_bytes);
}

void MemoryStream::setLength(std::int64_t length) {
    requireOpen(!_closed);
    requireLength(length);
    _bytes.resize(length);
    // Shortening pulls the position back to the new end; growing leaves it alone.
    _position = std::min(_position, length);
}

Bytes MemoryStream::take() {
    // The position would otherwise point into bytes that now belong to the caller.
    _position = 0;
    return std::exchange(_bytes, {});
}

FileStream::FileStream(const std::filesystem::path& path, FileMode mode) : _path(path), _mode(mode) {
    // The system would open a folder for reading, and would cut a name at a NUL.
    if (std::error_code ignored; is_directory(path, ignored)) throwFileError("open", path, EISDIR);
    if (path.native().find('\0') != std::string::npos) throwFileError("open", path, EINVAL);
    // The process's umask takes its bits off 0666. A failed open throws before a descriptor is
    // stored.
    _descriptor = checked("open", path, [&] { return ::open(path.c_str(), openFlags(mode), 0666); });
    if (mode == FileMode::Append) ::lseek(_descriptor, 0, SEEK_END);
}

FileStream::~FileStream() {
    // A destructor must not throw, so an error is dropped here; call `close` first to learn of it.
    if (_descriptor >= 0) ::close(_descriptor);
}

std::size_t FileStream::read(std::span<std::byte> buffer) {
    requireOpen(_descriptor >= 0);
    return checked("read", _path, [&] { return ::read(_descriptor, buffer.data(), buffer.size()); });
}

void FileStream::write(ByteSpan bytes) {
    requireOpen(_descriptor >= 0);
    if (!canWrite()) unsupported("write");
    // The system may take only part of the bytes, so the loop drops what was written and offers
    // the rest. After an error the file may hold the earlier parts.
    while (!bytes.empty())
        bytes =
            bytes.subspan(checked("write", _path, [&] { return ::write(_descriptor, bytes.data(), bytes.size()); }));
}

std::int64_t FileStream::seek(std::int64_t offset, SeekOrigin origin) {
    requireOpen(_descriptor >= 0);
    const std::int64_t target = seekTarget(offset, origin);
    // The target is already absolute and checked, so the system's own origins are not needed.
    return checked("seek in", _path, [&] { return ::lseek(_descriptor, target, SEEK_SET); });
}

std::int64_t FileStream::position() const {
    requireOpen(_descriptor >= 0);
    return checked("seek in", _path, [&] { return ::lseek(_descriptor, 0, SEEK_CUR); });
}

std::int64_t FileStream::length() const {
    requireOpen(_descriptor >= 0);
    struct stat status {};
    checked("measure", _path, [&] { return ::fstat(_descriptor, &status); });
    return status.st_size;
}

void FileStream::setLength(std::int64_t length) {
    requireOpen(_descriptor >= 0);
    if (!canWrite()) unsupported("change its length");
    requireLength(length);
    checked("resize", _path, [&] { return ::ftruncate(_descriptor, length); });
    // Truncating does not move the descriptor's position. Left past the new end, it would make the
    // next write leave a gap.
    if (position() > length) seek(length);
}

void FileStream::close() {
    // The descriptor is gone even when the call is interrupted, so it is never repeated.
    if (_descriptor >= 0 && ::close(std::exchange(_descriptor, -1)) != 0 && errno != EINTR)
        throwFileError("close", _path, errno);
}

void FileStream::sync() {
    requireOpen(_descriptor >= 0);
    checked("sync", _path, [&] { return ::fsync(_descriptor); });
}

}  // namespace base
