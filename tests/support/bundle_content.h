#pragma once

#include <string>

#include "base/files.h"
#include "resource/manifest/manifest.h"

namespace support {

/// Builds what the content server of the bundle back end holds: bundles, "manifest.pkg" and "checksum.txt", with
/// checksums, sizes and encryption as the client expects them.
class BundleContent {
public:
    explicit BundleContent(std::string password = "test-password", int chunkSize = 512);

    /// Stores `plain` as a bundle and lists it; the record can be changed until `write`.
    ovix::resource::BundleInfoPtr add(
        std::string name, base::Bytes plain, bool encrypted = true,
        ovix::resource::Manifest::BundleType type = ovix::resource::Manifest::BundleType::AssetBundle);
    ovix::resource::Manifest& manifest() { return _manifest; }
    /// The stored bytes of a bundle, as `add` made them.
    const base::Bytes& stored(std::string_view name) const;

    /// The manifest file and the entry that describes it.
    base::Bytes manifestFile();
    ovix::resource::ManifestEntry manifestEntry();
    /// Writes the bundles, "manifest.pkg" and "checksum.txt" into the folder.
    void write(const base::Path& folder);

    const std::string& password() const { return _password; }

private:
    std::string _password;
    ovix::resource::Manifest _manifest;
    std::vector<std::pair<std::string, base::Bytes>> _stored;
};

/// CRC-16 as four digits.
std::string crc16(base::ByteSpan bytes);

}  // namespace support
