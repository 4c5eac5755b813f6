/*
 * Builds the bundles and the manifest that a test serves as downloadable content. `add` encrypts
 * the bytes if asked, then records size and checksum of the result in the manifest. The manifest
 * file is JSON, packed with gzip and then encrypted, and is built anew on each call, so changes to
 * a record show up in the next one.
 */
#include "support/bundle_content.h"

#include "base/json.h"
#include "common/files/gzip.h"
#include "resource/manifest/chunked_stream.h"
#include "resource/manifest/data_checker.h"

namespace support {

using namespace ovix::resource;

namespace {

// The key depends on the name as well as the password, so the bytes can be decrypted only under
// the name they were stored with.
base::Bytes encrypt(std::string_view password, std::string_view name, base::ByteSpan plain, int chunkSize) {
    ChunkCipher cipher(ChunkCipher::Key::derive(password, name), ChunkCipher::Direction::Encrypt);
    base::MemoryStream stored;
    ChunkedStream::Encrypt(cipher, chunkSize, plain, stored);
    return stored.take();
}

base::Bytes gzip(std::string_view text) {
    base::MemoryStream packed;
    ovix::common::GZipOutputStreamWithOutTime writer(packed);
    // Closing the writer must not close `packed`, whose bytes are taken afterwards. `Close` has to
    // come first, as it writes the end of the gzip data.
    writer.IsStreamOwner = false;
    writer.write(base::asBytes(text));
    writer.Close();
    return packed.take();
}

}  // namespace

std::string crc16(base::ByteSpan bytes) { return Crc16::toHex(Crc16::ComputeChecksum(bytes)); }

BundleContent::BundleContent(std::string password, int chunkSize) : _password(std::move(password)) {
    _manifest.chunkSize = chunkSize;
    _manifest.build = 7;
    _manifest.tag = "test";
}

BundleInfoPtr BundleContent::add(std::string name, base::Bytes plain, bool encrypted, Manifest::BundleType type) {
    auto info = std::make_shared<Manifest::BundleInfo>();
    info->name = name;
    info->type = type;
    info->load = Manifest::BundleLoad::Normal;
    info->encrypted = encrypted;
    // `rsize` is the plain length, while `size` and `checksum` describe the stored, possibly
    // encrypted bytes.
    info->rsize = static_cast<int>(plain.size());
    base::Bytes stored = encrypted ? encrypt(_password, name, plain, _manifest.chunkSize) : plain;
    info->size = static_cast<int>(stored.size());
    info->checksum = crc16(stored);
    _stored.emplace_back(std::move(name), std::move(stored));
    // The manifest shares this record with the caller, who can still change it before `write`.
    _manifest.bundles.push_back(info);
    return info;
}

const base::Bytes& BundleContent::stored(std::string_view name) const {
    // If a name was added twice, the first bytes are found.
    for (const auto& [stored, bytes] : _stored)
        if (stored == name) return bytes;
    throw base::KeyNotFoundError(std::string(name));
}

base::Bytes BundleContent::manifestFile() {
    return encrypt(_password, Manifest::ManifestFileName, gzip(base::toJson(_manifest)), _manifest.chunkSize);
}

ManifestEntry BundleContent::manifestEntry() {
    const base::Bytes file = manifestFile();
    // `size` and `checksum` cover the encrypted file; `rsize` is the length of the packed JSON
    // before encryption, not of the JSON text.
    return {.name = std::string(Manifest::ManifestFileName),
            .size = static_cast<int>(file.size()),
            .rsize = static_cast<int>(gzip(base::toJson(_manifest)).size()),
            .checksum = crc16(file),
            .chunkSize = _manifest.chunkSize};
}

void BundleContent::write(const base::Path& folder) {
    for (const auto& [name, bytes] : _stored) base::writeFile(folder / name, bytes);
    base::writeFile(folder / Manifest::ManifestFileName, manifestFile());
    // The entry builds the manifest file a second time, so its checksum fits the file above only
    // if both builds give equal bytes.
    base::writeFile(folder / Manifest::ChecksumFileName, base::toJson(manifestEntry()));
}

}  // namespace support
