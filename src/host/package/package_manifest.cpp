/*
 * Turns manifest text into a checked, indexed `PackageManifest` and back, and sets the file names
 * and the rule for names. `parse` refuses bad indices up front, which is why `findAsset` and
 * `bundleClosure` can index the lists without checks of their own. Code that fills the lists by
 * hand has to keep the same rules and call `index` before looking assets up.
 */
#include "host/package/package_manifest.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "base/format.h"
#include "base/json.h"
#include "host/assets/asset_source.h"

namespace host::package {
namespace {

// Upper-case digits are refused because digests are later compared as text with lower-case ones.
bool isSha256Text(std::string_view text) {
    return text.size() == 64 &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

void describe(base::TypeBuilder<BundleForm>& type) { OVIX_VALUES(type, BundleForm, Plain, Offset, Memory, Stream); }

void PackageBundle::describe(base::TypeBuilder<PackageBundle>& type) {
    OVIX_FIELDS(type, PackageBundle, bundleName, fileHash, fileSize, form, dependIDs);
}

void PackageAsset::describe(base::TypeBuilder<PackageAsset>& type) {
    OVIX_FIELDS(type, PackageAsset, assetPath, bundleID);
}

// `_assetIndex` is not listed, since `index` derives it from `assetList`.
void PackageManifest::describe(base::TypeBuilder<PackageManifest>& type) {
    OVIX_FIELDS(type, PackageManifest, packageName, packageVersion, bundleList, assetList);
}

PackageManifest PackageManifest::parse(std::string_view text, std::string_view packageName) {
    auto manifest = base::fromJson<PackageManifest>(text);
    if (manifest.packageName != packageName)
        throw base::FormatError(
            base::format("The manifest is of \"{0}\", not of \"{1}\"", manifest.packageName, packageName));
    // The version goes into a file name, so it is checked before anything can build a path from
    // it.
    if (!isSoundName(manifest.packageVersion))
        throw base::FormatError(base::format("The manifest has the version \"{0}\"", manifest.packageVersion));
    const auto bundleCount = static_cast<int>(manifest.bundleList.size());
    for (const PackageBundle& bundle : manifest.bundleList) {
        if (!isSha256Text(bundle.fileHash))
            throw base::FormatError(base::format("The bundle \"{0}\" has no SHA-256 for its name", bundle.bundleName));
        if (bundle.fileSize < 0)
            throw base::FormatError(base::format("The bundle \"{0}\" has a negative size", bundle.bundleName));
        // With 3 bundles the indices 0 to 2 are accepted. A bundle may name itself or form a ring
        // with others; `bundleClosure` copes with both.
        for (const int dependency : bundle.dependIDs)
            if (dependency < 0 || dependency >= bundleCount)
                throw base::FormatError(
                    base::format("The bundle \"{0}\" needs a bundle that is not there", bundle.bundleName));
    }
    for (const PackageAsset& asset : manifest.assetList)
        if (asset.bundleID < 0 || asset.bundleID >= bundleCount)
            throw base::FormatError(
                base::format("The asset \"{0}\" is in a bundle that is not there", asset.assetPath));
    // Comes after the checks and is needed for `findAsset`, which reads only the index.
    manifest.index();
    return manifest;
}

std::string PackageManifest::text() const { return base::toJson(*this); }

void PackageManifest::index() {
    _assetIndex.clear();
    // The first entry wins when two paths normalise alike: with the same path at positions 3 and
    // 7, lookups give 3. Positions are stored instead of pointers, so the index stays right when
    // the manifest is copied or moved.
    for (std::size_t i = 0; i < assetList.size(); ++i)
        _assetIndex.try_emplace(normalizedAssetPath(assetList[i].assetPath), static_cast<int>(i));
}

// The pointer leads into `assetList` and is good only while the manifest lives and that list is
// unchanged.
const PackageAsset* PackageManifest::findAsset(std::string_view location) const {
    if (location.empty()) return nullptr;
    const auto found = _assetIndex.find(normalizedAssetPath(location));
    return found == _assetIndex.end() ? nullptr : &assetList[static_cast<std::size_t>(found->second)];
}

// Lists dependencies before the bundles that need them, with the requested bundle last, and each
// one once. If 0 needs 1 and 2, and 1 needs 2, the result for 0 is 2, 1, 0; a ring of 0 and 1
// gives 1, 0. `bundleID` must be a valid index.
std::vector<int> PackageManifest::bundleClosure(int bundleID) const {
    std::vector<int> closure;
    std::vector<bool> seen(bundleList.size());
    // Depth first, without recursion: a hostile manifest may chain any number of bundles, or make rings.
    std::vector<std::pair<int, std::size_t>> path{{bundleID, 0}};
    seen[static_cast<std::size_t>(bundleID)] = true;
    while (!path.empty()) {
        const auto [id, next] = path.back();
        const std::vector<int>& dependencies = bundleList[static_cast<std::size_t>(id)].dependIDs;
        if (next == dependencies.size()) {
            closure.push_back(id);
            path.pop_back();
            continue;
        }
        // Advanced before the `emplace_back` below, which may move the entries and makes another
        // one the last.
        ++path.back().second;
        const int dependency = dependencies[next];
        if (seen[static_cast<std::size_t>(dependency)]) continue;
        // Marked on entry and not on completion, so a ring that leads back to a bundle still on
        // the path ends there.
        seen[static_cast<std::size_t>(dependency)] = true;
        path.emplace_back(dependency, 0);
    }
    return closure;
}

std::string versionFileName(std::string_view packageName) { return std::string(packageName) + ".version"; }

std::string manifestFileName(std::string_view packageName, std::string_view packageVersion) {
    return base::format("{0}_{1}.manifest", packageName, packageVersion);
}

bool isSoundName(std::string_view packageVersion) {
    // "." and ".." consist of allowed characters, so they are excluded by name. Slashes, colons
    // and spaces fail the character test: "1.2.0-rc_1" passes, "../1" does not.
    return !packageVersion.empty() && packageVersion.size() <= 64 && packageVersion != "." && packageVersion != ".." &&
           std::ranges::all_of(packageVersion, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
                      c == '_' || c == '-';
           });
}

}  // namespace host::package
