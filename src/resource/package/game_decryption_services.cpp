/*
 * Gives the package manager the plain bytes of encrypted bundles in two ways. `readFileData`
 * decrypts a whole file into memory with a key derived from a setting and the bundle's name, while
 * `loadFromStream` opens a stream that undoes a one-byte XOR as it is read. Both take their keys
 * from application settings, which must be in place before a bundle is opened.
 */
#include "resource/package/game_decryption_services.h"

#include <charconv>

#include "base/digest.h"
#include "host/app/application.h"
#include "host/app/log.h"

namespace GameCommonNs {

std::unique_ptr<ovix::resource::ChunkCipher> DeUtils::CreateDecryptor(const base::Md5Digest& key,
                                                                      const base::Md5Digest& iv) {
    return std::make_unique<ovix::resource::ChunkCipher>(ovix::resource::ChunkCipher::Key{key, iv},
                                                         ovix::resource::ChunkCipher::Direction::Decrypt);
}

base::Bytes DeUtils::deEncryptData(std::string_view encrykey, std::string_view name, base::Stream& inStream) {
    const auto key = ovix::resource::ChunkCipher::Key::derive(encrykey, name);
    const auto decryptor = CreateDecryptor(key.key, key.iv);
    inStream.seek(0);
    base::Bytes plain;
    // Just saves reallocations. A negative length is raised to 0 first, since it would turn into a
    // huge number as `size_t`.
    if (inStream.canSeek()) plain.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, inStream.length())));
    std::byte piece[chunkSize];
    // A stream of 9216 bytes is handled as pieces of 4096, 4096 and 1024; a count of 0 ends the
    // loop.
    while (const std::size_t got = inStream.fill(piece)) {
        const std::span<std::byte> chunk(piece, got);
        decryptor->transform(chunk);
        base::append(plain, chunk);
    }
    return plain;
}

// The key is read once, so a later change of the setting does not affect a stream that is already
// open.
BundleStream::BundleStream(const base::Path& path, base::FileMode mode) : _file(path, mode), _key(KEY()) {}

std::byte BundleStream::KEY() {
    const std::string text = host::application().setting("packageStreamKey", "0");
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" fails because parsing stops before the end, "300" because it exceeds a byte, and an
    // empty text because it has no digits. Each is logged and gives 0, which leaves bytes
    // unchanged.
    if (error != std::errc() || end != text.data() + text.size() || value > 255) {
        host::logError("The setting packageStreamKey is not a number from 0 to 255");
        return std::byte{0};
    }
    return static_cast<std::byte>(value);
}

// XOR undoes itself: with key 3, the byte 65 becomes 66, and 66 becomes 65 again.
void BundleStream::Encypt(std::span<std::byte> array) {
    const std::byte key = KEY();
    for (std::byte& b : array) b ^= key;
}

std::size_t BundleStream::read(std::span<std::byte> buffer) {
    const std::size_t got = _file.read(buffer);
    // Touches just the bytes that were read. The key does not depend on the position, so seeking
    // needs no extra work.
    for (std::byte& b : buffer.first(got)) b ^= _key;
    return got;
}

std::string GameDecryptionServices::packageKey() { return host::application().setting("packageKey"); }

std::optional<base::Bytes> GameDecryptionServices::readFileData(const host::package::DecryptFileInfo& fileInfo) {
    try {
        // The name that enters the key is the MD5 of the bundle name as 32 hexadecimal digits, not
        // the bundle name itself.
        const std::string cipherName = Utils::ToString(base::md5(base::asBytes(fileInfo.bundleName)));
        base::FileStream file(fileInfo.fileLoadPath, base::FileMode::Read);
        return DeUtils::deEncryptData(packageKey(), cipherName, file);
    } catch (const std::exception& error) {
        host::logError("加载" + fileInfo.bundleName + "出现异常.." + error.what());
        return std::nullopt;
    }
}

std::shared_ptr<base::Stream> GameDecryptionServices::loadFromStream(const host::package::DecryptFileInfo& fileInfo) {
    return std::make_shared<BundleStream>(fileInfo.fileLoadPath, base::FileMode::Read);
}

std::string Utils::ToString(base::ByteSpan bytes) { return base::toHex(bytes); }

}  // namespace GameCommonNs
