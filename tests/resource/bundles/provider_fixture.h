#pragma once

#include "base/json.h"
#include "host/app/application.h"
#include "host/assets/asset.h"
#include "host/assets/bundle.h"
#include "resource/bundles/bundle_asset_provider.h"
#include "resource/bundles/talvor_res_initer.h"
#include "resource/manifest/manifest_files.h"
#include "resource/resource_sys_initer.h"
#include "resource/types.h"
#include "support/host_test.h"
#include "support/http_server.h"
#include "support/resource/bundle_content.h"

// A content server on loopback, content for it, and the bundle back end started as the launcher starts it.
namespace ovix::resource {

using GameCommonNs::ResourceSysIniter;
using ERunMode = ResIniter::ERunMode;

inline base::Bytes engineBundle(const std::string& path, std::string_view text) {
    return host::BundleWriter().add(path, text).finish();
}

struct BundleProviderTest : support::HostTest {
    BundleProviderTest() {
        registerTypes();
        eachFrame = [] { ResourceManager::update(); };
        host::application().settings[std::string(TalvorResIniter::passwordSetting)] = content.password();
        server.serveFolder(scratchFolder() / "cdn");
    }

    BundleInfoPtr add(std::string name, std::string assetPath, std::vector<std::string> dependencies = {}) {
        const BundleInfoPtr info = content.add(std::move(name), engineBundle(assetPath, "text of " + assetPath));
        info->assets = {std::move(assetPath)};
        info->dependencies = std::move(dependencies);
        return info;
    }

    void publish() { content.write(scratchFolder() / "cdn" / "android"); }

    /// Starts the back end as the launcher does, and runs frames until it is ready.
    void start(ERunMode mode = ERunMode::ERM_Network) {
        bool started = false;
        ResourceSysIniter::init("Talvor", mode, {{"url", server.url()}}, [&] { started = true; });
        ASSERT_TRUE(runUntil([&] { return started; }));
    }

    std::shared_ptr<Talvor::BundleAssetProvider> provider() const {
        return std::dynamic_pointer_cast<Talvor::BundleAssetProvider>(ResourceManager::GetAssetProvider());
    }

    std::vector<std::string> liveBundles() {
        std::vector<std::string> paths, names;
        ResourceManager::Dump(paths, names);
        return names;
    }

    std::string textOf(const AssetPtr& asset) {
        EXPECT_TRUE(runUntil([&] { return asset->isLoaded(); }));
        const auto bytes = asset->ReadAllBytes();
        return bytes ? std::string(base::asText(*bytes)) : "<none>";
    }

    base::Path root() const { return dataFolder() / "bundles"; }

    support::HttpServer server;
    support::BundleContent content;
};

}  // namespace ovix::resource
