/*
 * Times the download of a thousand bundles through the package code against curl fetching the same
 * files, the parsing of manifests of two sizes, a repeated asset request and a resource update.
 * The bundles and their server are built once, on first use, and shared by the benchmarks that
 * need them. Those that need a package call freshPackage, which removes the packaged files and
 * builds the package manager anew, so that nothing from an earlier run is reused. The figures at
 * the end refer to the benchmarks by name and are judged after the run.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "host/package/package_builder.h"
#include "host/package/package_manager.h"
#include "resource/core/job_scheduler.h"
#include "resource/core/resource_manager.h"
#include "resource/package/bundle_asset_provider.h"
#include "support/figures.h"
#include "support/http_server.h"

namespace {

using host::package::EOperationStatus;

constexpr int bundleCount = 1000;
// With 1,000 bundles this makes 250 MiB of content for each full download.
constexpr std::size_t bundleBytes = 256 * 1024;

// Both addresses lead to the same server, so a fallback request gets the same file as the main
// one.
struct Remote final : host::package::IRemoteServices {
    explicit Remote(std::string address) : address(std::move(address)) {}
    std::string getRemoteMainURL(std::string_view fileName) override { return address + "/" + std::string(fileName); }
    std::string getRemoteFallbackURL(std::string_view fileName) override { return getRemoteMainURL(fileName); }
    std::string address;
};

/// A thousand bundles of a quarter megabyte each, behind a loopback server.
struct Content {
    Content() {
        host::package::PackageBuilder builder("MainPackage");
        base::Bytes bytes(bundleBytes);
        for (int i = 0; i < bundleCount; ++i) {
            // Each bundle starts the rising pattern at another offset: 7919 % 251 is 138, so
            // bundle 0 begins 0, 1, 2 and bundle 1 begins 138, 139, 140. The remainder stays below
            // 251 and so fits a byte.
            for (std::size_t j = 0; j < bytes.size(); ++j) bytes[j] = static_cast<std::byte>((i * 7919 + j) % 251);
            builder.addBundle("b" + std::to_string(i), {{"Assets/B/" + std::to_string(i) + ".bytes", bytes}});
        }
        manifest = builder.write(folder() / "android", "1");
        // The root is the folder above "android", which is why the URLs of both download
        // benchmarks contain "/android".
        server.serveFolder(folder());
    }

    static base::Path folder() { return bench::device().scratchFolder() / "content"; }

    host::package::PackageManifest manifest;
    support::HttpServer server;
};

// The content is built on the first call, so a run filtered to the manifest benchmark does not pay
// for it.
Content& content() {
    static Content instance;
    return instance;
}

// Returns a package with version "1" of the manifest active and set as the default. A failed
// manifest update aborts the program, since no later measurement would mean anything.
std::shared_ptr<host::package::AssetPackage> freshPackage() {
    support::Device& device = bench::device();
    // Must come before the new package is initialized, or it could find the bundles of the
    // previous iteration on disk and have less to download.
    std::filesystem::remove_all(base::Path(host::application().persistentDataPath) / "PackagedFiles");
    host::package::PackageManager::destroy();
    host::package::PackageManager::initialize();
    auto package = host::package::PackageManager::createPackage("MainPackage");
    host::package::HostPlayModeParameters parameters;
    parameters.remoteServices = std::make_shared<Remote>(content().server.url("/android"));
    const auto initializing = package->initializeAsync(parameters);
    if (!device.runUntil([&] { return initializing->isDone(); })) std::abort();
    const auto manifest = package->updatePackageManifestAsync("1");
    if (!device.runUntil([&] { return manifest->isDone(); }) || manifest->status() != EOperationStatus::Succeed)
        std::abort();
    host::package::PackageManager::setDefaultPackage(package);
    return package;
}

void packageDownload(benchmark::State& state) {
    // Writes the bundles and starts the server before the loop, outside the measured time.
    content();
    for (auto _ : state) {
        state.PauseTiming();
        const auto package = freshPackage();
        state.ResumeTiming();
        // The 10 is the same number that curl gets as --parallel-max in the benchmark this one is
        // compared with.
        const auto downloader = package->createResourceDownloader(10, 3);
        downloader->beginDownload();
        if (!bench::device().runUntil([&] { return downloader->isDone(); }, 0) ||
            downloader->status() != EOperationStatus::Succeed)
            state.SkipWithError(downloader->error().c_str());
    }
}
BENCHMARK(packageDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// The same files with curl's own parallel transfers, then their digests.
void curlParallel(benchmark::State& state) {
    const base::Path target = bench::device().scratchFolder() / "curl";
    const base::Path config = bench::device().scratchFolder() / "curl.config";
    {
        // The stream lives in its own scope so that the file is flushed and closed before curl
        // reads it.
        std::ofstream out(config);
        for (const auto& bundle : content().manifest.bundleList)
            out << "url = \"" << content().server.url("/android/" + bundle.fileName()) << "\"\noutput = \""
                << (target / bundle.fileName()).string() << "\"\n";
    }
    // The && chain starts openssl only after curl has succeeded, and a failure of either gives the
    // non-zero status tested below. The cd makes *.bundle match in the target folder and affects
    // only the child shell.
    const std::string command = "curl --silent --no-progress-meter --fail --parallel --parallel-max 10 --config '" +
                                config.string() + "' && cd '" + target.string() +
                                "' && openssl dgst -sha256 *.bundle > /dev/null";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(target);
        // curl does not create missing output folders by itself, so the target must exist again
        // before the transfer.
        std::filesystem::create_directories(target);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
    }
}
// The transfers and digests run in child processes, whose work this process's CPU time would miss;
// real time includes it.
BENCHMARK(curlParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// A manifest of as many assets, in bundles of a hundred each.
void manifestParse(benchmark::State& state) {
    host::package::PackageManifest manifest;
    manifest.packageName = "MainPackage";
    manifest.packageVersion = "1";
    for (int i = 0; i < state.range(0); ++i) {
        // A new bundle is pushed before the first asset of its hundred, so the last index is the
        // one that the asset belongs to. Asset 250 comes after the bundles b0, b100 and b200 and
        // gets index 2, in Folder56.
        if (i % 100 == 0) manifest.bundleList.push_back({"b" + std::to_string(i), std::string(64, 'a'), 1, {}, {}});
        manifest.assetList.push_back(
            {"Assets/Data/Folder" + std::to_string(i % 97) + "/asset" + std::to_string(i) + ".bytes",
             static_cast<int>(manifest.bundleList.size() - 1)});
    }
    // The text is made once, outside the loop, so only parsing is timed.
    const std::string text = manifest.text();
    for (auto _ : state) benchmark::DoNotOptimize(host::package::PackageManifest::parse(text, "MainPackage"));
}
// Its times spread widely with the allocator's and the caches' state: enough repetitions for the fastest of each size
// to show the work.
BENCHMARK(manifestParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(20);

void assetCacheHit(benchmark::State& state) {
    support::Device& device = bench::device();
    const auto package = freshPackage();
    // All downloading is finished before the loop, so no transfer of this downloader adds to the
    // time or the allocation count.
    const auto downloader = package->createResourceDownloader(10, 3);
    downloader->beginDownload();
    if (!device.runUntil([&] { return downloader->isDone(); })) std::abort();
    ovix::resource::JobScheduler::Initialize();
    GameCommonNs::BundleAssetProvider provider;
    // Requests the asset once before counting and keeps it until after the loop, so the loop
    // measures repeated requests for an asset already held.
    const auto held = provider.GetAsset("Assets/B/7.bytes", nullptr, ovix::resource::EAssetHints::Synchronized);
    {
        // This scope ends before the asset is disposed of and the scheduler destroyed, which keeps
        // their allocations out of the count.
        const bench::CountAllocations count(state);
        for (auto _ : state) benchmark::DoNotOptimize(provider.GetAsset("Assets/B/7.bytes", nullptr, {}));
    }
    held->Dispose();
    ovix::resource::JobScheduler::destroy();
}
BENCHMARK(assetCacheHit);

void idleUpdate(benchmark::State& state) {
    ovix::resource::JobScheduler::Initialize();
    // One update runs uncounted, so work done only on the first call does not show up as an
    // allocation of the loop.
    ovix::resource::ResourceManager::update();
    {
        const bench::CountAllocations count(state);
        for (auto _ : state) ovix::resource::ResourceManager::update();
    }
    ovix::resource::JobScheduler::destroy();
}
BENCHMARK(idleUpdate);

// The names must equal a benchmark's function name plus its argument, or the row reads "not run".
// Ten times the assets may take 12 times as long, which leaves 20 percent above linear growth; the
// download may take a quarter longer than curl and openssl.
const bench::Figures figures{
    bench::timeAtMost("1,000 bundles of 256 KiB from a loopback server, against curl and openssl", "packageDownload",
                      "curlParallel", 1.25),
    bench::timeAtMost("a package manifest of 100,000 assets against one of 10,000", "manifestParse/100000",
                      "manifestParse/10000", 12),
    bench::allocatesNothing("a cache hit of the package back end", "assetCacheHit"),
    bench::allocatesNothing("an idle update of the resource facade", "idleUpdate"),
};

}  // namespace
