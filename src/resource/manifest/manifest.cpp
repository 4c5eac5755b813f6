#include "resource/manifest/manifest.h"

#include "base/type_builder.h"

namespace ovix::resource {

void FileEntry::describe(base::TypeBuilder<FileEntry>& type) {
    OVIX_FIELDS(type, FileEntry, name, size, rsize, checksum);
}

void ManifestEntry::describe(base::TypeBuilder<ManifestEntry>& type) {
    OVIX_FIELDS(type, ManifestEntry, name, size, rsize, checksum, chunkSize);
}

void Manifest::BundleInfo::describe(base::TypeBuilder<BundleInfo>& record) {
    OVIX_FIELDS(record, BundleInfo, type, load, encrypted, rsize, priority, name, size, checksum, comment, tag,
                dependencies, assets, files);
}

void Manifest::ResIdInfo::describe(base::TypeBuilder<ResIdInfo>& type) { OVIX_FIELDS(type, ResIdInfo, key, value); }

void Manifest::describe(base::TypeBuilder<Manifest>& type) {
    OVIX_FIELDS(type, Manifest, chunkSize, build, timestamp, tag, bundles, resIdPaths);
}

void EmbeddedManifest::describe(base::TypeBuilder<EmbeddedManifest>& type) {
    OVIX_FIELDS(type, EmbeddedManifest, bundles);
}

void FileListManifest::describe(base::TypeBuilder<FileListManifest>& type) {
    OVIX_FIELDS(type, FileListManifest, files);
}

void Metadata::describe(base::TypeBuilder<Metadata>& type) { OVIX_FIELDS(type, Metadata, checksum, size); }

}  // namespace ovix::resource
