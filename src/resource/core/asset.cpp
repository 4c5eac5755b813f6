#include "resource/core/asset.h"

#include "base/immortal.h"
#include "common/core/loger.h"

namespace ovix::resource {
namespace {

std::list<AssetPtr>& roots() {
    static base::Immortal<std::list<AssetPtr>> _roots;
    return *_roots;
}

}  // namespace

void UAsset::addCompleted(Callback callback) {
    if (_disposed) host::logError("event.completed: uasset already disposed (" + _assetPath + ")");
    _callbacks.runOrAdd(_loaded, std::move(callback), shared_from_this());
}

host::Ref<host::Object> UAsset::GetObject(std::string_view name) const {
    if (!_disposed) return GetObjectWithName(name);
    host::logError("GetObject(): uasset already disposed (" + _assetPath + ")");
    return nullptr;
}

void UAsset::requireType(const base::Type& type) const {
    if (_type && _type != &type)
        throw base::InvalidCastError(base::format("{0} != {1}: {2}", _type->fullName(), type.fullName(), _assetPath));
}

void UAsset::Complete() {
    if (std::exchange(_loaded, true)) return;
    _callbacks.runShielded(
        [this](std::string_view error) { Loger::Error("UAsset Exception: {0}\n{1}", _assetPath, error); },
        shared_from_this());
}

void Helpers::AddToRoot(AssetPtr asset) { roots().push_back(std::move(asset)); }

void Helpers::RemoveFromRoot(const AssetPtr& asset) {
    if (const auto found = std::ranges::find(roots(), asset); found != roots().end()) roots().erase(found);
}

void Helpers::RemoveAll() { std::exchange(roots(), {}); }

}  // namespace ovix::resource
