#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/files.h"
#include "base/stream.h"
#include "host/package/package_services.h"
#include "resource/manifest/chunk_cipher.h"

// How the package manager reads the package's encrypted bundles. The keys are settings of the application package,
// which must equal those of the content build; they are never logged. Any thread: nothing here keeps state.
namespace GameCommonNs {

/// The chunk scheme that the package's bundles share with the bundle back end's cipher.
class DeUtils {
public:
    static constexpr std::size_t chunkSize = 4096;

    static std::unique_ptr<ovix::resource::ChunkCipher> CreateDecryptor(const base::Md5Digest& key,
                                                                        const base::Md5Digest& iv);
    /// Decrypts the stream from its start, 4096 bytes at a time, each piece from the vector again, and keeps the zero
    /// padding: the result is as long as the stream. Throws FormatError for a stream that is no whole blocks.
    static base::Bytes deEncryptData(std::string_view encrykey, std::string_view name, base::Stream& inStream);
};

/// A file whose bytes are scrambled with the one-byte `KEY`, read as the plain bytes.
class BundleStream final : public base::Stream {
public:
    BundleStream(const base::Path& path, base::FileMode mode);

    /// The setting "packageStreamKey", a number from 0 to 255; 0 scrambles nothing.
    static std::byte KEY();
    /// Scrambles or unscrambles in place: the two are the same.
    static void Encypt(std::span<std::byte> array);

    bool canRead() const override { return _file.canRead(); }
    bool canSeek() const override { return _file.canSeek(); }
    std::size_t read(std::span<std::byte> buffer) override;
    std::int64_t seek(std::int64_t offset, base::SeekOrigin origin) override { return _file.seek(offset, origin); }
    std::int64_t position() const override { return _file.position(); }
    std::int64_t length() const override { return _file.length(); }
    void close() override { _file.close(); }

private:
    base::FileStream _file;
    std::byte _key;
};

class GameDecryptionServices final : public host::package::IDecryptionServices {
public:
    /// The setting "packageKey".
    static std::string packageKey();

    std::uint64_t getFileOffset() override { return 32; }
    /// Logs a failure and gives nothing.
    std::optional<base::Bytes> readFileData(const host::package::DecryptFileInfo& fileInfo) override;
    std::shared_ptr<base::Stream> loadFromStream(const host::package::DecryptFileInfo& fileInfo) override;
    std::uint32_t getManagedReadBufferSize() override { return 1024; }
};

namespace Utils {

/// Two lower-case hexadecimal digits a byte: 10, 27, 255 give "0a1bff".
std::string ToString(base::ByteSpan bytes);

}  // namespace Utils
}  // namespace GameCommonNs
