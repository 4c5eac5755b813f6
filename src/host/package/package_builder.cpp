/*
 * Collects bundles in memory, then turns them into a manifest and the stored bytes that it
 * describes. `addBundle` fixes the indices, `build` serialises, encodes and hashes in that same
 * order, and `write` puts the result into a folder. Position is what ties the parts together:
 * index i means the same bundle in the builder, the manifest and the list of bytes.
 */
#include "host/package/package_builder.h"

#include "base/digest.h"
#include "base/error.h"
#include "host/assets/asset_source.h"
#include "host/assets/bundle.h"

namespace host::package {

// Paths are compared in normalised form, as the client looks them up. `dependIDs` are not checked
// here but when `build` parses its manifest, so a bundle may name one that is added later.
int PackageBuilder::addBundle(std::string bundleName, std::vector<File> files, BundleForm form,
                              std::vector<int> dependIDs) {
    for (const Bundle& bundle : _bundles)
        for (const auto& [path, bytes] : bundle.files)
            for (const auto& [added, ignored] : files)
                if (normalizedAssetPath(path) == normalizedAssetPath(added))
                    throw base::ArgumentError(added + " is in " + bundle.name + " already");
    _bundles.push_back({std::move(bundleName), std::move(files), form, std::move(dependIDs)});
    return static_cast<int>(_bundles.size() - 1);
}

std::pair<PackageManifest, std::vector<base::Bytes>> PackageBuilder::build(std::string_view packageVersion) const {
    if (!isSoundName(packageVersion))
        throw base::ArgumentError("\"" + std::string(packageVersion) + "\" is no version");
    PackageManifest manifest;
    manifest.packageName = _packageName;
    manifest.packageVersion = packageVersion;
    std::vector<base::Bytes> stored;
    for (const Bundle& bundle : _bundles) {
        BundleWriter writer;
        for (const auto& [path, bytes] : bundle.files) writer.add(path, bytes);
        base::Bytes bytes = writer.finish();
        if (bundle.form != BundleForm::Plain) {
            if (!_encoder) throw base::InvalidOperationError("The bundle " + bundle.name + " needs an encoder");
            bytes = _encoder(bundle.name, bundle.form, std::move(bytes));
        }
        // Taken before the push, so it is the position that the new entry gets.
        const int id = static_cast<int>(manifest.bundleList.size());
        // Hash and size are those of the encoded bytes, because downloads are checked in their
        // stored form.
        manifest.bundleList.push_back(
            {bundle.name, base::toHex(base::sha256(bytes)), std::ssize(bytes), bundle.form, bundle.dependIDs});
        for (const auto& [path, ignored] : bundle.files) manifest.assetList.push_back({path, id});
        stored.push_back(std::move(bytes));
    }
    // What the client will read must be what was written.
    return {PackageManifest::parse(manifest.text(), _packageName), std::move(stored)};
}

PackageManifest PackageBuilder::write(const base::Path& folder, std::string_view packageVersion) const {
    auto [manifest, stored] = build(packageVersion);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const base::Path file = folder / manifest.bundleList[i].fileName();
        if (!base::isFile(file)) base::writeFile(file, stored[i]);
    }
    // The manifest follows the bundles and the version file comes last, so a failure midway does
    // not leave a new version file naming a manifest that was not written.
    base::writeFile(folder / manifestFileName(_packageName, packageVersion), manifest.text());
    base::writeFile(folder / versionFileName(_packageName), packageVersion);
    return manifest;
}

}  // namespace host::package
