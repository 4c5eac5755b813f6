#pragma once

#include "host/app/routine.h"
#include "host/package/package_operation.h"
#include "resource/core/asset.h"

namespace GameCommonNs {

/// An asset handle of the package back end, over the package's own handle, which it releases when it is released.
/// Its load keeps it alive until it ends; one released while it loads completes then, as a handle that loaded nothing.
/// Main thread; the destructor may run anywhere.
class PkgFsAsset final : public ovix::resource::UAsset {
public:
    /// Completes at once when the package's handle is done already, as after a synchronous load.
    static std::shared_ptr<PkgFsAsset> create(std::string_view assetPath, const base::Type* type,
                                              ovix::resource::EAssetHints hints,
                                              std::shared_ptr<host::package::AssetHandle> handle);
    ~PkgFsAsset() override { Dispose(false); }

    using UAsset::Dispose;
    /// The bytes of a text asset; none for any other object, and without the package's handle.
    std::optional<base::Bytes> ReadAllBytes() override;

    /// A collection of the package's unused assets is scheduled and has not run yet.
    static bool recycleScheduled() { return s_recycleUnUsed; }

private:
    PkgFsAsset(std::string_view assetPath, const base::Type* type, std::shared_ptr<host::package::AssetHandle> handle)
        : UAsset(assetPath, type), _handle(std::move(handle)) {}

    /// False once released.
    bool IsValid() const override { return _handle && _handle->isValid(); }
    void Dispose(bool bManaged) override;

    void onHandleCompleted(host::package::AssetHandle& handle);
    /// Releases within a tenth of a second share one collection. Without the scheduler's routines there is none.
    static void requestCollection();
    static host::Routine collectUnused();

    std::shared_ptr<host::package::AssetHandle> _handle;
    static inline bool s_recycleUnUsed = false;
};

}  // namespace GameCommonNs
