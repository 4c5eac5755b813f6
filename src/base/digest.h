#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "base/bytes.h"

namespace base {

using Md5Digest = std::array<std::byte, 16>;
using Sha256Digest = std::array<std::byte, 32>;

Md5Digest md5(ByteSpan bytes);
Sha256Digest sha256(ByteSpan bytes);
/// Of a whole file, read in pieces. Throws FileNotFoundError or IoError.
Sha256Digest sha256OfFile(const std::filesystem::path& path);

/// SHA-256 of bytes that arrive in pieces.
class Sha256 {
public:
    Sha256();
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;
    ~Sha256();

    void add(ByteSpan bytes);
    /// Starts the next digest as well.
    Sha256Digest finish();

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

/// A random identifier in the lower-case 8-4-4-4-12 form.
std::string newGuid();

}  // namespace base
