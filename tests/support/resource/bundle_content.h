#pragma once

#include <string>

#include "base/files.h"
#include "base/json.h"
#include "common/files/gzip.h"
#include "resource/manifest/chunked_stream.h"
#include "resource/manifest/data_checker.h"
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

}  // namespace support

// Header only: the shared fixture archive would otherwise need the resource library in every test program.
namespace support {

namespace detail {

inline base::Bytes encrypt(std::string_view password, std::string_view name, base::ByteSpan plain, int chunkSize) {
    ovix::resource::ChunkCipher cipher(ovix::resource::ChunkCipher::Key::derive(password, name),
                                       ovix::resource::ChunkCipher::Direction::Encrypt);
    base::MemoryStream stored;
    ovix::resource::ChunkedStream::Encrypt(cipher, chunkSize, plain, stored);
    return stored.take();
}

inline base::Bytes gzip(std::string_view text) {
    base::MemoryStream packed;
    ovix::common::GZipOutputStreamWithOutTime writer(packed);
    writer.IsStreamOwner = false;
    writer.write(base::asBytes(text));
    writer.Close();
    return packed.take();
}

}  // namespace detail

inline std::string crc16(base::ByteSpan bytes) {
    return ovix::resource::Crc16::toHex(ovix::resource::Crc16::ComputeChecksum(bytes));
}

inline BundleContent::BundleContent(std::string password, int chunkSize) : _password(std::move(password)) {
    _manifest.chunkSize = chunkSize;
    _manifest.build = 7;
    _manifest.tag = "test";
}

inline ovix::resource::BundleInfoPtr BundleContent::add(std::string name, base::Bytes plain, bool encrypted,
                                                        ovix::resource::Manifest::BundleType type) {
    auto info = std::make_shared<ovix::resource::Manifest::BundleInfo>();
    info->name = name;
    info->type = type;
    info->load = ovix::resource::Manifest::BundleLoad::Normal;
    info->encrypted = encrypted;
    info->rsize = static_cast<int>(plain.size());
    base::Bytes stored = encrypted ? detail::encrypt(_password, name, plain, _manifest.chunkSize) : plain;
    info->size = static_cast<int>(stored.size());
    info->checksum = crc16(stored);
    _stored.emplace_back(std::move(name), std::move(stored));
    _manifest.bundles.push_back(info);
    return info;
}

inline const base::Bytes& BundleContent::stored(std::string_view name) const {
    for (const auto& [stored, bytes] : _stored)
        if (stored == name) return bytes;
    throw base::KeyNotFoundError(std::string(name));
}

inline base::Bytes BundleContent::manifestFile() {
    return detail::encrypt(_password, ovix::resource::Manifest::ManifestFileName, detail::gzip(base::toJson(_manifest)),
                           _manifest.chunkSize);
}

inline ovix::resource::ManifestEntry BundleContent::manifestEntry() {
    const base::Bytes file = manifestFile();
    return {.name = std::string(ovix::resource::Manifest::ManifestFileName),
            .size = static_cast<int>(file.size()),
            .rsize = static_cast<int>(detail::gzip(base::toJson(_manifest)).size()),
            .checksum = crc16(file),
            .chunkSize = _manifest.chunkSize};
}

inline void BundleContent::write(const base::Path& folder) {
    for (const auto& [name, bytes] : _stored) base::writeFile(folder / name, bytes);
    base::writeFile(folder / ovix::resource::Manifest::ManifestFileName, manifestFile());
    base::writeFile(folder / ovix::resource::Manifest::ChecksumFileName, base::toJson(manifestEntry()));
}

}  // namespace support
