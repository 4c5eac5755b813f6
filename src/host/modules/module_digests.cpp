#include "host/modules/module_digests.h"

#include <algorithm>

#include "base/digest.h"
#include "base/signature.h"

namespace host::modules {
namespace {

bool isDigest(std::string_view text) {
    return text.size() == 64 &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::optional<ModuleDigestList> ModuleDigestList::verify(std::string_view publicKeyPem,
                                                         std::optional<base::ByteSpan> list,
                                                         std::optional<base::ByteSpan> signature, std::string& error) {
    if (publicKeyPem.empty()) return error = "no public key for the module digests", std::nullopt;
    if (!list) return error = "no module digest list", std::nullopt;
    if (!signature) return error = "no signature of the module digest list", std::nullopt;
    if (!base::verifyEd25519(publicKeyPem, *list, *signature))
        return error = "the signature of the module digest list does not match", std::nullopt;

    ModuleDigestList digests;
    std::string_view rest = base::asText(*list);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos || !isDigest(line.substr(0, space)) || space + 1 == line.size())
            return error = "malformed line in the module digest list: " + std::string(line), std::nullopt;
        digests._digests[std::string(line.substr(space + 1))] = std::string(line.substr(0, space));
    }
    return digests;
}

bool ModuleDigestList::matches(std::string_view assetPath, base::ByteSpan bytes) const {
    const std::string* digest = _digests.find(assetPath);
    return digest && *digest == base::toHex(base::sha256(bytes));
}

}  // namespace host::modules
