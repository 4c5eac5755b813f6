#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/stream.h"
#include "host/packaged/packaged_files.h"

namespace host {
class Bundle;
}

namespace ovix::resource {

/// The native packaged-file library.
namespace AndroidStreamCall {
using host::as_close;
using host::as_createFile;
using host::as_getLength;
using host::as_read;
using host::as_seek;
}  // namespace AndroidStreamCall

/// A read-only, seekable stream over one file of the application package, read in place. A file that could not be
/// opened reads as empty. Its position is set by `seek` only. The native handle is closed on the main thread, whoever
/// closes the stream. One reader at a time.
class AndroidFileStream final : public base::Stream {
public:
    /// `file` is relative to the package's asset root, as "packages/a.ab".
    AndroidFileStream(std::string file, int nMode);
    ~AndroidFileStream() override;

    bool canRead() const override { return true; }
    bool canSeek() const override { return true; }
    bool canWrite() const override { return false; }
    std::int64_t length() const override;
    std::int64_t position() const override { return _pos; }
    /// Throws NotSupportedError.
    void setPosition(std::int64_t position) override;
    std::size_t read(std::span<std::byte> buffer) override;
    std::int64_t seek(std::int64_t offset, base::SeekOrigin origin = base::SeekOrigin::Begin) override;
    void setLength(std::int64_t length) override;
    void write(base::ByteSpan bytes) override;
    void flush() override {}
    /// Closes the native handle once.
    void close() override;

    bool isOpen() const { return _filePtr != 0; }

private:
    std::int64_t _pos = 0;
    host::PackagedFileHandle _filePtr = 0;
    std::string _path;
};

/// A whole file of the package through the native library, or nothing; a short read is logged and gives nothing.
namespace AndroidFileLoader {
std::optional<base::Bytes> loadFile(const std::string& file);
}

/// Whole files of the package through the application's platform side.
namespace AndroidAssetLoad {
std::optional<base::Bytes> LoadFile(const std::string& path);
/// "Error bytes=null" when there are no bytes.
std::string LoadTextFile(const std::string& path);
/// Null when there are no bytes or they are no bundle.
std::shared_ptr<host::Bundle> LoadAssetBundle(const std::string& path);
}  // namespace AndroidAssetLoad

}  // namespace ovix::resource
