#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

// Ed25519 signatures, with keys as PEM text. Any thread.
namespace base {

/// Throws FormatError for a text that is no Ed25519 private key.
Bytes signEd25519(std::string_view privateKeyPem, ByteSpan message);
/// False for a wrong signature, and for a key that is no Ed25519 public key.
bool verifyEd25519(std::string_view publicKeyPem, ByteSpan message, ByteSpan signature);

/// The public half of a private key, as PEM text. Throws FormatError for a text that is no Ed25519 private key.
std::string publicEd25519Key(std::string_view privateKeyPem);

/// A new key pair: the private and the public key.
std::pair<std::string, std::string> newEd25519Keys();

}  // namespace base
