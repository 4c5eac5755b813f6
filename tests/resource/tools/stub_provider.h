/*
 * Stands in for the resource back end in tests, with loads that stay pending until the test ends
 * them. `GetAsset` hands out a `StubAsset` per path, and `finish` finds that same asset again
 * through the map and completes it. The map holds weak references, so looking a path up also tells
 * a test whether something still owns the asset. Queries that tests do not steer answer at once
 * with null, false or an empty value.
 */
#pragma once

#include <map>

#include "resource/core/resource_manager.h"

namespace support {

/// An asset that completes when the test says so, with whatever object the test gives it.
class StubAsset final : public ovix::resource::UAsset {
public:
    StubAsset(std::string_view assetPath, const base::Type* type) : UAsset(assetPath, type) {}

    using UAsset::Dispose;
    std::optional<base::Bytes> bytes;

    // The object is stored before `Complete` runs, so completion callbacks already see it. With
    // null the asset still completes, which is how the tests play a failed load.
    void finish(host::Ref<host::Object> object) {
        _object = std::move(object);
        Complete();
    }
    std::optional<base::Bytes> ReadAllBytes() override { return bytes; }

private:
    void Dispose(bool) override { _disposed = true; }
};

/// A back end that serves stub assets: one per path while it lives, left pending until `finish`. Paths that the test
/// `refuse`s give no handle. Everything else answers as an empty back end would.
class StubProvider final : public ovix::resource::IAssetProvider {
public:
    /// Installs a new one behind the facade.
    static std::shared_ptr<StubProvider> install() {
        auto provider = std::make_shared<StubProvider>();
        ovix::resource::ResourceManager::setProvider(provider);
        return provider;
    }

    // An entry outlives its asset as an expired pointer, until the next request for the path
    // replaces it.
    std::map<std::string, std::weak_ptr<StubAsset>> assets;
    std::vector<std::string> requests;
    std::vector<std::string> refused;
    // Plain pointers: the test that fills this keeps the tasks alive for as long as frames may
    // visit them.
    std::vector<ovix::resource::ITask*> tasks;

    /// The live handle of a path, or null.
    std::shared_ptr<StubAsset> asset(const std::string& path) const {
        // Null has two causes: the path was never served, or its last owner has let go.
        const auto found = assets.find(path);
        return found == assets.end() ? nullptr : found->second.lock();
    }
    void finish(const std::string& path, host::Ref<host::Object> object = nullptr) {
        // The path needs a live asset here. The temporary pointer holds that asset until the call
        // returns, even if a callback drops the last other handle.
        base::deref(asset(path), "stub asset").finish(std::move(object));
    }

    using Callback = ovix::resource::IAssetProvider::Callback;
    void addCompleted(Callback callback) override { callback(); }
    void removeCompleted(const Callback&) override {}
    std::string tag() const override { return {}; }
    int build() const override { return 0; }
    ovix::resource::BundleInfoList GetInvalidatedBundles(ovix::resource::Manifest::BundleLoad) override { return {}; }
    ovix::resource::BundleInfoList GetInvalidatedBundles(std::string_view) override { return {}; }
    ovix::resource::JobList EnsureBundles(const ovix::resource::BundleInfoList&, Callback onComplete) override {
        // The callback runs before the caller has the returned list.
        if (onComplete) onComplete();
        return {};
    }
    ovix::resource::JobPtr EnsureBundle(const ovix::resource::BundleInfoPtr&) override { return nullptr; }
    ovix::resource::BundleInfoList GetTargetAssetsBundles(std::span<const std::string>) override { return {}; }
    std::string Find(std::string_view) override { return {}; }
    void ForEachTask(const TaskVisitor& visit) override {
        for (ovix::resource::ITask* task : tasks) visit(*task);
    }
    ovix::resource::JobList getDownloadingJobs() override { return {}; }
    ovix::resource::ScenePtr LoadScene(std::string_view) override { return nullptr; }
    ovix::resource::ScenePtr LoadSceneAdditive(std::string_view) override { return nullptr; }
    ovix::resource::FileSystemPtr GetFileSystem(std::string_view) override { return nullptr; }
    ovix::resource::BundlePtr GetBundle(std::string_view) override { return nullptr; }
    ovix::resource::AssetPtr GetAsset(std::string_view assetPath, const base::Type* type,
                                      ovix::resource::EAssetHints) override {
        const std::string path(assetPath);
        // Logged before the checks below, so refused and repeated requests count too.
        requests.push_back(path);
        if (std::ranges::count(refused, path)) return nullptr;
        // A live asset is shared whatever `type` is asked for; the first request's type stays.
        if (auto live = asset(path)) return live;
        auto made = std::make_shared<StubAsset>(path, type);
        assets[path] = made;
        return made;
    }
    bool IsAssetAvailable(std::string_view) override { return false; }
    bool IsAssetExists(std::string_view) override { return false; }
    bool IsBundleAvailable(std::string_view) override { return false; }
    void CollectAssets(std::vector<ovix::resource::AssetPtr>&) override {}
    void Open(const ovix::resource::ResourceManagerArgs&) override {}
    void Close() override {}
    void Dump(std::vector<std::string>&, std::vector<std::string>&) override {}
};

}  // namespace support
