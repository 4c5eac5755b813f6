#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/files.h"
#include "host/package/package_manifest.h"

namespace host::package {

/// Builds one version of a package: its engine bundles, their manifest and the version file, as the content server
/// and the application package hold them. Used by the packaging tool and by tests.
class PackageBuilder {
public:
    using File = std::pair<std::string, base::Bytes>;  ///< Asset path and bytes.
    /// Turns a plain engine bundle into its stored form. Needed for every form but `Plain`.
    using Encoder = std::function<base::Bytes(std::string_view bundleName, BundleForm form, base::Bytes bundle)>;

    explicit PackageBuilder(std::string packageName) : _packageName(std::move(packageName)) {}

    /// Returns the bundle's index, by which others name it as a dependency. Throws ArgumentError for an asset path that
    /// another bundle holds.
    int addBundle(std::string bundleName, std::vector<File> files, BundleForm form = BundleForm::Plain,
                  std::vector<int> dependIDs = {});
    void setEncoder(Encoder encoder) { _encoder = std::move(encoder); }

    /// The manifest of this version with each bundle's stored bytes.
    std::pair<PackageManifest, std::vector<base::Bytes>> build(std::string_view packageVersion) const;
    /// Writes the version file, the manifest and the bundles into the folder, replacing what is there; returns the
    /// manifest. Bundles that are there already are not written again.
    PackageManifest write(const base::Path& folder, std::string_view packageVersion) const;

private:
    struct Bundle {
        std::string name;
        std::vector<File> files;
        BundleForm form;
        std::vector<int> dependIDs;
    };

    std::string _packageName;
    std::vector<Bundle> _bundles;
    Encoder _encoder;
};

}  // namespace host::package
