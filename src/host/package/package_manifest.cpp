#include "host/package/package_manifest.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "base/error.h"
#include "base/format.h"
#include "base/json.h"

namespace host::package {
namespace {

char folded(char c) { return c == '\\' ? '/' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c); }

/// The hash of `normalizedAssetPath(path)`, without making it.
std::uint64_t normalizedHash(std::string_view path) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : path) hash = (hash ^ static_cast<unsigned char>(folded(c))) * 1099511628211ull;
    return hash;
}

bool sameNormalized(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, folded, folded); }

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

void PackageManifest::describe(base::TypeBuilder<PackageManifest>& type) {
    OVIX_FIELDS(type, PackageManifest, packageName, packageVersion, bundleList, assetList);
}

PackageManifest PackageManifest::parse(std::string_view text, std::string_view packageName) {
    auto manifest = base::fromJson<PackageManifest>(text);
    if (manifest.packageName != packageName)
        throw base::FormatError(
            base::format("The manifest is of \"{0}\", not of \"{1}\"", manifest.packageName, packageName));
    if (!isSoundName(manifest.packageVersion))
        throw base::FormatError(base::format("The manifest has the version \"{0}\"", manifest.packageVersion));
    const auto bundleCount = static_cast<int>(manifest.bundleList.size());
    for (const PackageBundle& bundle : manifest.bundleList) {
        if (!isSha256Text(bundle.fileHash))
            throw base::FormatError(base::format("The bundle \"{0}\" has no SHA-256 for its name", bundle.bundleName));
        if (bundle.fileSize < 0)
            throw base::FormatError(base::format("The bundle \"{0}\" has a negative size", bundle.bundleName));
        for (const int dependency : bundle.dependIDs)
            if (dependency < 0 || dependency >= bundleCount)
                throw base::FormatError(
                    base::format("The bundle \"{0}\" needs a bundle that is not there", bundle.bundleName));
    }
    for (const PackageAsset& asset : manifest.assetList)
        if (asset.bundleID < 0 || asset.bundleID >= bundleCount)
            throw base::FormatError(
                base::format("The asset \"{0}\" is in a bundle that is not there", asset.assetPath));
    manifest.index();
    return manifest;
}

std::string PackageManifest::text() const { return base::toJson(*this); }

void PackageManifest::index() {
    if (assetList.size() >= std::numeric_limits<std::uint32_t>::max() / 2)
        throw base::FormatError("The manifest lists too many assets");
    _assetIndex.assign(std::bit_ceil(std::max<std::size_t>(2 * assetList.size(), 16)), {0, 0});
    for (std::size_t i = 0; i < assetList.size(); ++i) {
        const std::string_view path = assetList[i].assetPath;
        const std::uint64_t hash = normalizedHash(path);
        // The first of two paths that differ only in case or slashes is the one found.
        if (auto& slot = _assetIndex[slotOf(path, hash)]; slot.second == 0)
            slot = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(i + 1)};
    }
}

std::size_t PackageManifest::slotOf(std::string_view location, std::uint64_t hash) const {
    const std::size_t mask = _assetIndex.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const auto [slotTag, entry] = _assetIndex[slot];
        if (entry == 0 || (slotTag == tag && sameNormalized(assetList[entry - 1].assetPath, location))) return slot;
    }
}

const PackageAsset* PackageManifest::findAsset(std::string_view location) const {
    if (location.empty() || _assetIndex.empty()) return nullptr;
    const std::uint32_t entry = _assetIndex[slotOf(location, normalizedHash(location))].second;
    return entry == 0 ? nullptr : &assetList[entry - 1];
}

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
        ++path.back().second;
        const int dependency = dependencies[next];
        if (seen[static_cast<std::size_t>(dependency)]) continue;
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
    return !packageVersion.empty() && packageVersion.size() <= 64 && packageVersion != "." && packageVersion != ".." &&
           std::ranges::all_of(packageVersion, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
                      c == '_' || c == '-';
           });
}

}  // namespace host::package
