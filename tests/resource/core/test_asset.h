/*
 * Provides an asset handle that completes when a test calls finish, and that notes in a shared
 * list how it was released.
 */
#pragma once

#include "resource/core/asset.h"
#include "resource/core/job_scheduler.h"

namespace ovix::resource {

/// A handle that the test completes.
class TestAsset final : public UAsset {
public:
    static std::shared_ptr<TestAsset> make(std::string_view path, const base::Type* type = nullptr) {
        return std::shared_ptr<TestAsset>(new TestAsset(path, type));
    }
    // Has to be done here: once the base destructor runs, a virtual call no longer reaches the
    // override below.
    ~TestAsset() override { Dispose(false); }

    using UAsset::Dispose;
    void finish(host::Ref<host::Object> object = {}) {
        _object = std::move(object);
        Complete();
    }
    std::optional<base::Bytes> ReadAllBytes() override { return std::nullopt; }

    std::shared_ptr<std::vector<std::string>> releases = std::make_shared<std::vector<std::string>>();

private:
    using UAsset::UAsset;
    void Dispose(bool bManaged) override {
        // The flag is set on the first call, so a destructor that follows an explicit Dispose adds
        // no second record.
        if (std::exchange(_disposed, true)) return;
        // The list and the path are copied into the closure, because for a dropped handle it runs
        // after the handle itself is gone.
        JobScheduler::DispatchRelease(bManaged, [releases = releases, path = _assetPath, bManaged] {
            releases->push_back(path + (bManaged ? " disposed" : " dropped"));
        });
    }
};

}  // namespace ovix::resource
