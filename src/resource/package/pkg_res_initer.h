#pragma once

#include <memory>

#include "host/app/application.h"
#include "host/app/routine.h"
#include "host/package/asset_package.h"
#include "resource/core/res_initer.h"

namespace GameCommonNs {

/// Starts the package back end: the package manager with the main package as its default, the package's start-up in
/// the run mode, and the provider. `cb` runs on a later frame, once the start-up has ended, also when it failed.
class PkgResIniter final : public ovix::resource::ResIniter {
public:
    /// Ships a file when the application package's streaming folder holds "PackagedFiles/<package>/<file>".
    class PackagedFileQuery final : public host::package::IBuildinQueryServices {
    public:
        std::string rootStreamPath = "PackagedFiles";
        bool query(std::string_view packageName, std::string_view fileName) override;
    };

    class RemoteServicesImpl final : public host::package::IRemoteServices {
    public:
        RemoteServicesImpl(std::string hostUrl, std::string fallUrl)
            : _hostUrl(std::move(hostUrl)), _fallUrl(std::move(fallUrl)) {}
        std::string getRemoteMainURL(std::string_view fileName) override;
        std::string getRemoteFallbackURL(std::string_view fileName) override;

    private:
        std::string _hostUrl;
        std::string _fallUrl;
    };

    /// Nothing is delivered beside the application.
    class DefaultDeliveryQuery final : public host::package::IDeliveryQueryServices {
    public:
        bool query(std::string_view, std::string_view) override { return false; }
        /// Throws NotImplementedError.
        std::string getFilePath(std::string_view packageName, std::string_view fileName) override;
    };

    void init(ERunMode runMode, const Parameters& param, Callback cb) override;

    void initPackage();
    /// A mode outside the three starts nothing, and `cb` never runs.
    void initRunMode(ERunMode runMode, Callback cb);
    /// Installs the provider in the place of any other, without closing that.
    void initTalvorProvider();

    /// The folder of the platform's content on the server, such as "android". An editor on Windows takes "android".
    static std::string GetPlatformName(host::Platform platform);
    /// Puts the platform's folder after the address, with a "/" between unless it ends with one.
    static std::string appendPlatformUrl(std::string_view url);

private:
    static host::Routine initEditorMode(std::shared_ptr<host::package::AssetPackage> package, Callback cb);
    static host::Routine initOfflineMode(std::shared_ptr<host::package::AssetPackage> package, Callback cb);
    static host::Routine initNetworkMode(std::shared_ptr<host::package::AssetPackage> package, std::string url,
                                         Callback cb);

    std::shared_ptr<host::package::AssetPackage> _mainPackage;
    Parameters _param;
};

}  // namespace GameCommonNs
