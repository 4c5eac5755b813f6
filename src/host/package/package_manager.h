#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/package/asset_package.h"

namespace host::package {

/// The asset-package manager: the packages of the run by name, and the default one. Main thread.
class PackageManager {
public:
    /// Later calls need it. A second call does nothing.
    static void initialize();
    static bool isInitialized();

    /// Throws InvalidOperationError before `initialize`, and ArgumentError for a name that is taken.
    static std::shared_ptr<AssetPackage> createPackage(std::string_view packageName);
    /// Null when there is none of that name.
    static std::shared_ptr<AssetPackage> getPackage(std::string_view packageName);
    static void setDefaultPackage(std::shared_ptr<AssetPackage> package);
    /// Null until one is set.
    static std::shared_ptr<AssetPackage> getDefaultPackage();

    /// The folder of loose files that an editor run takes as the package: "simulate/<package>" in the application's
    /// data folder.
    static std::string editorSimulateBuild(std::string_view packageName);

    /// While on, requests for versions and manifests carry a time query, so that no cache on the way answers them.
    static void setCacheBusting(bool on);
    static bool cacheBusting();

    /// Forgets every package. The host's shutdown calls it.
    static void destroy();
};

}  // namespace host::package
