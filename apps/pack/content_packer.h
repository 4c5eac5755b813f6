#pragma once

#include <string>
#include <vector>

#include "base/files.h"
#include "host/package/package_manifest.h"

namespace ovix::pack {

struct PackOptions {
    base::Path source;  ///< A folder of assets, by their asset paths.
    base::Path out;     ///< The content server's folder: the package goes below "<platform>/".
    std::string version;
    std::string packageName = "MainPackage";
    std::string platform = "android";
    host::package::BundleForm form = host::package::BundleForm::Plain;
    /// The application package's "settings.json", whose "packageKey" and "packageStreamKey" encrypt the bundles. With
    /// `signKey`, the public half of that key is written into it as "moduleKey". It must exist.
    base::Path settings;
    /// When set, the application package that ships this version: its "streaming/PackagedFiles/".
    base::Path app;

    /// When set, an Ed25519 private key in PEM: the package then holds `digestList`, a line "<sha-256> <asset path>"
    /// for each module, sorted by path, and beside it `digestList` + ".sig", the signature of that text.
    base::Path signKey;
    std::vector<std::string> moduleSuffixes{".so.bytes", ".dll.bytes"};
    std::string digestList = "Assets/data/code/module_digests.txt";

    /// When set, the package also holds the asset list "Assets/talvor_asset_list.bytes", which names every asset of
    /// the version, itself and the signed list included: the launcher then downloads all of them before the game.
    bool assetList = false;

    /// Asset paths of metadata modules that the version holds even where the source has none: each gets a small image
    /// of its own, which is all that the player's script runtime asks of one.
    std::vector<std::string> metadataModules;
};

/// Builds one version of the package from a folder of assets: a bundle for each folder that holds files, named by the
/// folder's path, depending on the bundles that its files refer to. Unchanged bundles keep their names, so a new
/// version costs only what changed. Throws IoError, FormatError or ArgumentError.
///
/// Logs a warning for what would fail on a device: modules that nothing signs, and each `$asset` name that finds
/// nothing in the content nor, where `app` or `settings` tells the application package, in its built-in resources.
host::package::PackageManifest packContent(const PackOptions& options);

}  // namespace ovix::pack
