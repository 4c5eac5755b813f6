/*
 * Signs and verifies messages with Ed25519 through OpenSSL, with keys passed as PEM text. A key is
 * parsed anew in each call and held by an owner that frees it on every way out, exceptions
 * included. Signing and key making throw when something fails, whereas verifying answers false for
 * a bad key and a bad signature alike.
 */
#include "base/signature.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "base/error.h"

namespace base {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Buffer = std::unique_ptr<BIO, decltype(&BIO_free)>;

// The buffer reads the caller's memory without copying it, so the text must outlive it.
Buffer bufferOf(std::string_view text) {
    return {BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), &BIO_free};
}

// Takes ownership of `key`, which may be null. A key of another algorithm is freed and comes back
// as null too, so callers have a single case to check.
Key ed25519(EVP_PKEY* key) {
    Key held(key, &EVP_PKEY_free);
    if (held && EVP_PKEY_get_id(held.get()) != EVP_PKEY_ED25519) held.reset();
    // A text that was no key leaves its errors behind for whoever asks the library next.
    if (!held) ERR_clear_error();
    return held;
}

const unsigned char* raw(ByteSpan bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

std::string pemOf(EVP_PKEY* key, bool privateKey) {
    const Buffer out(BIO_new(BIO_s_mem()), &BIO_free);
    // The null arguments mean no cipher and no passphrase: the private key is written as plain
    // PEM.
    const int written = privateKey ? PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr)
                                   : PEM_write_bio_PUBKEY(out.get(), key);
    if (written != 1) throw Error("The key could not be written");
    char* data = nullptr;
    // `data` points into the buffer's own memory, so the text is copied out before `out` is freed.
    const long length = BIO_get_mem_data(out.get(), &data);
    return {data, static_cast<std::size_t>(length)};
}

Key privateKeyOf(std::string_view privateKeyPem) {
    Key key = ed25519(PEM_read_bio_PrivateKey(bufferOf(privateKeyPem).get(), nullptr, nullptr, nullptr));
    if (!key) throw FormatError("That is no Ed25519 private key");
    return key;
}

}  // namespace

Bytes signEd25519(std::string_view privateKeyPem, ByteSpan message) {
    const Key key = privateKeyOf(privateKeyPem);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::size_t length = 0;
    // Ed25519 does its own hashing, hence no digest is named, and the message goes in whole rather
    // than in pieces. The first signing call has no output and only asks for the length.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, raw(message), message.size()) != 1)
        throw Error("The signature failed");
    Bytes signature(length);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, raw(message),
                       message.size()) != 1)
        throw Error("The signature failed");
    // The second call sets `length` to what it really wrote.
    signature.resize(length);
    return signature;
}

bool verifyEd25519(std::string_view publicKeyPem, ByteSpan message, ByteSpan signature) {
    const Key key = ed25519(PEM_read_bio_PUBKEY(bufferOf(publicKeyPem).get(), nullptr, nullptr, nullptr));
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The order matters: a null key or context ends the chain before OpenSSL is given it. The
    // comparison with 1 is needed because an error may be reported as a negative number, which
    // would count as true.
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), raw(signature), signature.size(), raw(message), message.size()) == 1;
}

// A private key holds its public half, which is all that is written here.
std::string publicEd25519Key(std::string_view privateKeyPem) { return pemOf(privateKeyOf(privateKeyPem).get(), false); }

std::pair<std::string, std::string> newEd25519Keys() {
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    if (!key) throw Error("No key could be made");
    // The private key comes first, then the public one.
    return {pemOf(key.get(), true), pemOf(key.get(), false)};
}

}  // namespace base
