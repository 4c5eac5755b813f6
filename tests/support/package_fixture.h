/*
 * Sets up package downloads against a real server on the loopback: a builder writes a version into
 * a scratch folder, the server offers that folder, and the package under test fetches from it. A
 * test publishes a version, starts the package with hostMode and then updates it. The waits step
 * the host's frames until an operation is done.
 */
#pragma once

#include "host/package/package_builder.h"
#include "host/package/package_manager.h"
#include "support/host_test.h"
#include "support/http_server.h"

namespace support {

/// A main package of two bundles, "ui" needing "common", under "/android/" of a loopback server.
class PackageFixture : public HostTest {
protected:
    struct Remote final : host::package::IRemoteServices {
        explicit Remote(std::string address) : address(std::move(address)) {}
        std::string getRemoteMainURL(std::string_view fileName) override {
            return address + "/" + std::string(fileName);
        }
        std::string getRemoteFallbackURL(std::string_view fileName) override { return getRemoteMainURL(fileName); }
        std::string address;
    };

    struct Shipped final : host::package::IBuildinQueryServices {
        explicit Shipped(base::Path folder) : folder(std::move(folder)) {}
        bool query(std::string_view packageName, std::string_view fileName) override {
            return base::isFile(folder / "PackagedFiles" / std::string(packageName) / std::string(fileName));
        }
        base::Path folder;
    };

    PackageFixture() {
        server.serveFolder(scratchFolder() / "content");
        builder.addBundle("common", {{"Assets/Common/a.txt", base::toBytes(std::string_view("common text"))}});
        // The {0} is the position of "common" in the order of adding, so "common" has to be added
        // first.
        builder.addBundle("ui", {{"Assets/UI/Main.bytes", base::toBytes(std::string_view("main"))}},
                          host::package::BundleForm::Plain, {0});
    }

    // A request for /android/x reads content/android/x in the scratch folder, because the server
    // offers the folder above this one.
    base::Path contentFolder() const { return scratchFolder() / "content" / "android"; }
    host::package::PackageManifest publish(std::string_view version) { return builder.write(contentFolder(), version); }

    host::package::HostPlayModeParameters hostMode() const {
        return {std::make_shared<Shipped>(streamingFolder()), nullptr, std::make_shared<Remote>(server.url("/android")),
                nullptr};
    }

    /// A package as a new run of the player has it, over what earlier runs left on the device.
    std::shared_ptr<host::package::AssetPackage> startPackage(host::package::InitializeParameters parameters) {
        // Begins with destroy so that a test can call this more than once, each time as a new run.
        host::package::PackageManager::destroy();
        host::package::PackageManager::initialize();
        auto package = host::package::PackageManager::createPackage("MainPackage");
        const auto initializing = package->initializeAsync(std::move(parameters));
        EXPECT_FALSE(initializing->isDone()) << "ends on a later frame";
        EXPECT_TRUE(runUntil([&] { return initializing->isDone(); }));
        EXPECT_EQ(initializing->status(), host::package::EOperationStatus::Succeed) << initializing->error();
        return package;
    }

    template <class Operation>
    const Operation& await(const std::shared_ptr<Operation>& operation) {
        // A timeout fails the test but does not end it, so the operation may be unfinished when it
        // is returned. The reference is valid while somebody holds the pointer.
        EXPECT_TRUE(runUntil([&] { return operation->isDone(); }));
        return *operation;
    }

    /// Version, manifest and every missing bundle, as the launcher does it.
    void update(host::package::AssetPackage& package) {
        const auto version = package.updatePackageVersionAsync();
        // ASSERT leaves only this method, so a failed step skips the later ones while the calling
        // test goes on.
        ASSERT_EQ(await(version).status(), host::package::EOperationStatus::Succeed) << version->error();
        const auto manifest = package.updatePackageManifestAsync(version->packageVersion);
        ASSERT_EQ(await(manifest).status(), host::package::EOperationStatus::Succeed) << manifest->error();
        const auto downloader = package.createResourceDownloader(10, 3);
        downloader->beginDownload();
        ASSERT_EQ(await(downloader).status(), host::package::EOperationStatus::Succeed) << downloader->error();
    }

    // Destroyed with the fixture, after TearDown has shut the host down.
    HttpServer server;
    host::package::PackageBuilder builder{"MainPackage"};
};

}  // namespace support
