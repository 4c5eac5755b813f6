#pragma once

#include <memory>

#include "base/digest.h"

struct evp_cipher_ctx_st;

namespace ovix::resource {

/// The cipher of stored content: AES-128-CBC that starts again from the same vector at every chunk, so that any chunk
/// can be read by itself. The last chunk is padded with zeros, and decrypting leaves them. One thread at a time.
class ChunkCipher {
public:
    static constexpr std::size_t blockSize = 16;

    enum class Direction { Decrypt, Encrypt };

    struct Key {
        base::Md5Digest key;
        base::Md5Digest iv;

        /// Every file has a key of its own.
        static Key derive(std::string_view password, std::string_view fileName);
    };

    ChunkCipher(const Key& key, Direction direction);

    /// Transforms one chunk in place, without allocating. Throws FormatError unless it is made of whole blocks.
    void transform(std::span<std::byte> chunk);
    /// Transforms a whole file in place. `chunkSize` is a positive multiple of the block size.
    void transformAll(std::span<std::byte> file, std::size_t chunkSize);

    /// Appends the zeros that make whole blocks of a plain file.
    static void pad(base::Bytes& file) { file.resize((file.size() + blockSize - 1) / blockSize * blockSize); }

private:
    std::unique_ptr<evp_cipher_ctx_st, void (*)(evp_cipher_ctx_st*)> _context;
    base::Md5Digest _iv;
};

}  // namespace ovix::resource
