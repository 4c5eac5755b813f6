#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/type_fwd.h"

// The stored description of one version of a package, and the names of the files that make the package up. The
// content server and the cache hold the same plain files:
//
//     <package>.version                 the version text, nothing else
//     <package>_<version>.manifest      this record as JSON
//     <sha-256 of the stored bundle>.bundle
namespace host::package {

/// How a bundle is stored, and so how it is opened.
enum class BundleForm {
    Plain = 0,   ///< An engine bundle as it is.
    Offset = 1,  ///< An engine bundle behind a header of the decryption services' offset.
    Memory = 2,  ///< Encrypted as a whole, and decrypted into memory.
    Stream = 3,  ///< Scrambled, and read through a decrypting stream.
};
void describe(base::TypeBuilder<BundleForm>& type);

struct PackageBundle {
    std::string bundleName;  ///< As the builder named it.
    std::string fileHash;    ///< The SHA-256 of the stored file, in 64 lower-case hexadecimal digits.
    std::int64_t fileSize = 0;
    BundleForm form = BundleForm::Plain;
    std::vector<int> dependIDs;  ///< The bundles that its assets refer to, by index.

    /// The name of its file, here and on the server.
    std::string fileName() const { return fileHash + ".bundle"; }

    static void describe(base::TypeBuilder<PackageBundle>& type);
};

struct PackageAsset {
    std::string assetPath;
    int bundleID = 0;

    static void describe(base::TypeBuilder<PackageAsset>& type);
};

class PackageManifest {
public:
    std::string packageName;
    std::string packageVersion;
    std::vector<PackageBundle> bundleList;
    std::vector<PackageAsset> assetList;

    /// Throws FormatError for what is no manifest of `packageName`, or names a file that could leave a folder, or a
    /// bundle that is not in it.
    static PackageManifest parse(std::string_view text, std::string_view packageName);
    std::string text() const;

    /// Ignores case and the kind of slash.
    const PackageAsset* findAsset(std::string_view location) const;
    /// The bundle and those that it needs, each once, dependencies first.
    std::vector<int> bundleClosure(int bundleID) const;

    static void describe(base::TypeBuilder<PackageManifest>& type);

private:
    void index();

    base::TextMap<int> _assetIndex;  ///< By normalised path.
};

/// "<package>.version".
std::string versionFileName(std::string_view packageName);
/// "<package>_<version>.manifest".
std::string manifestFileName(std::string_view packageName, std::string_view packageVersion);
/// A version or a package name is a short text of letters, digits, ".", "_" and "-", so that it names a file safely.
bool isSoundName(std::string_view packageVersion);

}  // namespace host::package
