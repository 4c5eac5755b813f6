/*
 * Reads files of the Android package in two ways. AndroidFileStream and AndroidFileLoader work on
 * a native handle that must be closed, the first reading piece by piece and the second taking the
 * file whole; AndroidAssetLoad gets its bytes from the host and can turn them into text or a
 * bundle. A handle of 0 means that no file is open.
 */
#include "resource/bundles/android_file_stream.h"

#include "common/core/loger.h"
#include "host/assets/bundle.h"
#include "resource/core/job_scheduler.h"

namespace ovix::resource {

AndroidFileStream::AndroidFileStream(std::string file, int nMode) : _path(std::move(file)) {
    try {
        // If this throws, the handle stays 0 and the object is still constructed, so a caller
        // learns of the failure from isOpen.
        _filePtr = AndroidStreamCall::as_createFile(_path.c_str(), nMode);
    } catch (const std::exception& error) {
        Loger::Error("{0}", error.what());
    }
}

AndroidFileStream::~AndroidFileStream() { close(); }

std::int64_t AndroidFileStream::length() const { return _filePtr ? AndroidStreamCall::as_getLength(_filePtr) : 0; }

void AndroidFileStream::setPosition(std::int64_t) { throw base::NotSupportedError("未支持Position功能"); }

std::size_t AndroidFileStream::read(std::span<std::byte> buffer) {
    if (!_filePtr || buffer.empty()) return 0;
    // The native read takes an int count, so a larger buffer is filled only in part and the caller
    // has to go by the returned count.
    const auto count = static_cast<int>(std::min<std::size_t>(buffer.size(), INT32_MAX));
    const std::uint32_t read = AndroidStreamCall::as_read(_filePtr, buffer.data(), count);
    _pos += read;
    return read;
}

std::int64_t AndroidFileStream::seek(std::int64_t offset, base::SeekOrigin origin) {
    if (!_filePtr) return 0;
    // The native call takes the origin as 0 for begin, 1 for current and 2 for end. _pos is worked
    // out alongside: in a file of 100 bytes, an offset of -10 from the end gives 90.
    int whence = 0;
    switch (origin) {
        case base::SeekOrigin::Begin: _pos = offset; break;
        case base::SeekOrigin::Current:
            _pos += offset;
            whence = 1;
            break;
        case base::SeekOrigin::End:
            _pos = length() + offset;
            whence = 2;
            break;
    }
    return AndroidStreamCall::as_seek(_filePtr, static_cast<std::int32_t>(offset), whence);
}

void AndroidFileStream::setLength(std::int64_t) { throw base::NotSupportedError("未支持SetLength功能"); }
void AndroidFileStream::write(base::ByteSpan) { throw base::NotSupportedError("未支持write功能"); }

void AndroidFileStream::close() {
    // Clearing the handle first makes a second close, such as the destructor's, do nothing. The
    // job captures the handle by value because the stream may be gone by the time it runs.
    const host::PackagedFileHandle handle = std::exchange(_filePtr, 0);
    if (!handle) return;
    JobScheduler::DispatchMain([handle] {
        try {
            AndroidStreamCall::as_close(handle);
        } catch (const std::exception& error) {
            Loger::Error("{0}", error.what());
        }
    });
}

std::optional<base::Bytes> AndroidFileLoader::loadFile(const std::string& file) {
    const host::PackagedFileHandle handle = AndroidStreamCall::as_createFile(file.c_str(), 0);
    if (!handle) return std::nullopt;
    std::optional<base::Bytes> bytes;
    try {
        const std::uint32_t length = AndroidStreamCall::as_getLength(handle);
        base::Bytes read(length);
        // An empty file skips the read and yields an empty buffer, not nullopt. A file of 100
        // bytes that returns 60 is logged and yields nullopt.
        const std::uint32_t count =
            length == 0 ? 0 : AndroidStreamCall::as_read(handle, read.data(), static_cast<int>(length));
        if (count < length)
            Loger::Error("file len is less, fileLen:{0} retLen:{1}", length, count);
        else
            bytes = std::move(read);
    } catch (const std::exception& error) {
        Loger::Error("android file exception:{0}", error.what());
    }
    // Placed after the try block so that the handle is closed on success, on a short read and
    // after a caught exception alike.
    AndroidStreamCall::as_close(handle);
    return bytes;
}

std::optional<base::Bytes> AndroidAssetLoad::LoadFile(const std::string& path) { return host::loadPackagedFile(path); }

std::string AndroidAssetLoad::LoadTextFile(const std::string& path) {
    const auto bytes = LoadFile(path);
    return bytes ? std::string(base::asText(*bytes)) : "Error bytes=null";
}

std::shared_ptr<host::Bundle> AndroidAssetLoad::LoadAssetBundle(const std::string& path) {
    auto bytes = LoadFile(path);
    // The bytes are moved into the bundle, which spares a second copy of the whole file.
    return bytes ? host::Bundle::open(std::move(*bytes), path) : nullptr;
}

}  // namespace ovix::resource
