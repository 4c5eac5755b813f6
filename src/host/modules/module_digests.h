#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/ordered_map.h"

namespace host::modules {

/// The signed list of the SHA-256 digests of the modules that may run: a line "<64 hex digits> <asset path>" for
/// each, as the packaging tool writes it, with an Ed25519 signature of the whole text beside it. Only a list whose
/// signature the application's public key accepts is ever made. Any thread.
class ModuleDigestList {
public:
    /// The list, or none with `error` saying why: a missing key, list or signature, a signature that does not match, a
    /// malformed line. `publicKeyPem` is the application's setting.
    static std::optional<ModuleDigestList> verify(std::string_view publicKeyPem, std::optional<base::ByteSpan> list,
                                                  std::optional<base::ByteSpan> signature, std::string& error);

    /// The bytes are those that the list names for the asset path. False for a path that it does not name.
    bool matches(std::string_view assetPath, base::ByteSpan bytes) const;
    bool contains(std::string_view assetPath) const { return _digests.contains(assetPath); }
    std::size_t size() const { return _digests.size(); }

private:
    base::OrderedMap<std::string, std::string> _digests;  ///< Lower-case hex, by asset path.
};

}  // namespace host::modules
