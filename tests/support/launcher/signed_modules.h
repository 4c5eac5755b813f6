#pragma once

#include <string>
#include <vector>

#include "host/package/package_builder.h"

namespace support {

using PackageFiles = std::vector<host::package::PackageBuilder::File>;

/// The test module "hot_module" as the main module "mainhot.dll", then a file for each metadata module, under the
/// asset paths where the launcher looks for them.
PackageFiles hotModuleFiles();

/// The digest list that the packing tool signs for `files`: a line "<sha-256> <asset path>" each, sorted by path.
std::string digestListOf(const PackageFiles& files);

/// Adds `list` and a signature of `signedText` by `privateKey` (an Ed25519 key's text) under the launcher's paths of
/// the digest list and its signature. A `signedText` other than `list` makes a forged list.
void addDigestList(PackageFiles& files, const std::string& list, const std::string& privateKey,
                   const std::string& signedText);
inline void addDigestList(PackageFiles& files, const std::string& list, const std::string& privateKey) {
    addDigestList(files, list, privateKey, list);
}

}  // namespace support
