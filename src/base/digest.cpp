/*
 * Computes MD5 and SHA-256 digests and random identifiers with OpenSSL, turning a failed library
 * call into an Error. Bytes at hand take the one-shot path; a file is fed through the incremental
 * hasher piece by piece, so its size does not decide the memory used. A hasher is started on
 * construction and again after each finished digest.
 */
#include "base/digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

#include "base/stream.h"

namespace base {
namespace {

void check(int status) {
    if (status != 1) throw Error("The cryptography library failed");
}

unsigned char* output(std::span<std::byte> bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

template <class Digest>
Digest digestOf(ByteSpan bytes, const EVP_MD* algorithm) {
    Digest digest;
    check(EVP_Digest(bytes.data(), bytes.size(), output(digest), nullptr, algorithm, nullptr));
    return digest;
}

}  // namespace

Md5Digest md5(ByteSpan bytes) { return digestOf<Md5Digest>(bytes, EVP_md5()); }
Sha256Digest sha256(ByteSpan bytes) { return digestOf<Sha256Digest>(bytes, EVP_sha256()); }

struct Sha256::Context {
    // EVP_MD_CTX_new gives null when it fails, so the handle is tested before use; true converts
    // to the 1 that check expects.
    void start() { check(handle && EVP_DigestInit_ex(handle.get(), EVP_sha256(), nullptr)); }

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> handle{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

Sha256::Sha256() : _context(std::make_unique<Context>()) { _context->start(); }
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;
Sha256::~Sha256() = default;

void Sha256::add(ByteSpan bytes) { check(EVP_DigestUpdate(deref(_context).handle.get(), bytes.data(), bytes.size())); }

Sha256Digest Sha256::finish() {
    Sha256Digest digest;
    check(EVP_DigestFinal_ex(deref(_context).handle.get(), output(digest), nullptr));
    // OpenSSL accepts no more data in a finalized context until it is initialized again.
    _context->start();
    return digest;
}

Sha256Digest sha256OfFile(const std::filesystem::path& path) {
    FileStream in(path);
    Sha256 hash;
    std::vector<std::byte> buffer(64 * 1024);
    while (const std::size_t got = in.read(buffer)) hash.add(std::span(buffer).first(got));
    return hash.finish();
}

std::string newGuid() {
    std::array<std::byte, 16> bytes;
    check(RAND_bytes(output(bytes), bytes.size()));
    // The version and variant bits that mark an identifier as random.
    bytes[6] = (bytes[6] & std::byte{0x0F}) | std::byte{0x40};
    bytes[8] = (bytes[8] & std::byte{0x3F}) | std::byte{0x80};
    std::string text = toHex(bytes);
    // Inserting from the back keeps the earlier positions valid: 32 digits become 36 characters.
    for (const int at : {20, 16, 12, 8}) text.insert(at, 1, '-');
    return text;
}

}  // namespace base
