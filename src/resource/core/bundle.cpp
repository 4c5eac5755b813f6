#include "resource/core/bundle.h"

#include "common/core/loger.h"

namespace ovix::resource {

UBundle::UBundle(BundleInfoPtr info) : _info(std::move(info)) { base::deref(_info, "bundle record"); }

void UBundle::RemoveRef() {
    if (--_refCount == 0) Release();
}

void UBundle::Release() {
    if (_disposed) return;
    // The provider forgets a released bundle, and may have been its last owner.
    const BundlePtr self = shared_from_this();
    OnRelease();
}

void UBundle::OnRelease() {
    _disposed = true;
    for (const BundlePtr& dependency : std::exchange(_denpendencies, {})) {
        dependency->removeCompleted(dependencyCallback());
        dependency->RemoveRef();
    }
    _callbacks.clear();
}

bool UBundle::AddDependency(const BundlePtr& bundle) {
    if (_disposed || bundle.get() == this || std::ranges::count(_denpendencies, bundle) > 0) return false;
    base::deref(bundle, "bundle").AddRef();
    _denpendencies.push_back(bundle);
    if (!bundle->IsLoaded()) bundle->addCompleted(dependencyCallback());
    return true;
}

void UBundle::addCompleted(Callback callback) {
    // A released bundle never completes, and a callback that was kept might own the bundle for good.
    if (_disposed && !isComplete()) return;
    _callbacks.runOrAdd(isComplete(), std::move(callback), shared_from_this());
}

void UBundle::LoadSync() {
    // Completion callbacks run along the way, and may release this bundle.
    const BundlePtr self = shared_from_this();
    for (const BundlePtr& dependency : std::vector(_denpendencies))
        if (!dependency->IsLoaded()) dependency->LoadSync();
    _loadSelf();
}

void UBundle::markLoaded() {
    _loaded = true;
    if (isComplete()) OnLoaded();
}

bool UBundle::isComplete() const { return IsLoaded() && std::ranges::all_of(_denpendencies, &UBundle::IsLoaded); }

void UBundle::onDependencyLoaded(const BundlePtr&) {
    if (isComplete()) OnLoaded();
}

void UBundle::OnLoaded() {
    if (_disposed) return;
    _loadState = EBundleLoadingState::ELS_Loaded;
    _callbacks.runShielded(
        [this](std::string_view error) { Loger::Error("UBundle Exception: {0}\n{1}", name(), error); },
        shared_from_this());
}

}  // namespace ovix::resource
