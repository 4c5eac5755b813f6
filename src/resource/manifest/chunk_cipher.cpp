#include "resource/manifest/chunk_cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <utility>

#include "resource/manifest/manifest.h"

namespace ovix::resource {
namespace {

constexpr int keepDirection = -1;

const unsigned char* raw(const base::Md5Digest& digest) {
    return reinterpret_cast<const unsigned char*>(digest.data());
}

void require(bool succeeded) {
    if (!succeeded) throw base::Error("The AES cipher failed");
}

}  // namespace

ChunkCipher::Key ChunkCipher::Key::derive(std::string_view password, std::string_view fileName) {
    const std::string keyText = std::string(password).append(fileName);
    return {base::md5(base::asBytes(keyText)),
            base::md5(base::asBytes(keyText + std::string(Manifest::EncryptionSalt)))};
}

ChunkCipher::ChunkCipher(const Key& key, Direction direction)
    : _context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free), _iv(key.iv) {
    require(_context && EVP_CipherInit_ex(_context.get(), EVP_aes_128_cbc(), nullptr, raw(key.key), raw(_iv),
                                          direction == Direction::Encrypt));
    EVP_CIPHER_CTX_set_padding(_context.get(), 0);
}

void ChunkCipher::transform(std::span<std::byte> chunk) {
    if (chunk.size() % blockSize != 0 || !std::in_range<int>(chunk.size()))
        throw base::FormatError("The encrypted data is not made of whole blocks");
    auto* const bytes = reinterpret_cast<unsigned char*>(chunk.data());
    int written = 0;
    require(EVP_CipherInit_ex(_context.get(), nullptr, nullptr, nullptr, raw(_iv), keepDirection) &&
            EVP_CipherUpdate(_context.get(), bytes, &written, bytes, static_cast<int>(chunk.size())));
}

void ChunkCipher::transformAll(std::span<std::byte> file, std::size_t chunkSize) {
    for (std::size_t start = 0; start < file.size(); start += chunkSize)
        transform(file.subspan(start, std::min(chunkSize, file.size() - start)));
}

}  // namespace ovix::resource
