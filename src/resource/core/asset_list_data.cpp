#include "resource/core/asset_list_data.h"

#include "base/json.h"
#include "host/app/log.h"

namespace ovix::resource {

void AssetTimestamp::describe(base::TypeBuilder<AssetTimestamp>& type) {
    OVIX_FIELDS(type, AssetTimestamp, time, assetPath);
}

void AssetListData::describe(base::TypeBuilder<AssetListData>& type) {
    OVIX_FIELDS(type, AssetListData, timeSeconds, timestamps);
}

void AssetListData::WriteTo(const base::Path& filePath, const AssetListData* listData) {
    host::guarded([&] { base::writeFile(filePath, base::toJson(listData ? *listData : AssetListData())); });
}

std::optional<AssetListData> AssetListData::ReadFrom(const base::Path& filePath) {
    AssetListData list;
    return list.read(filePath) ? std::optional(std::move(list)) : std::nullopt;
}

bool AssetListData::read(const base::Path& filePath) {
    try {
        return parse(base::readTextFile(filePath));
    } catch (const base::IoError&) {
        return false;
    }
}

bool AssetListData::parse(std::string_view text) {
    // The JSON reader would also take "null", or an array of the fields.
    if (!base::trimStart(base::withoutByteOrderMark(text)).starts_with('{')) return false;
    try {
        base::overwriteFromJson(text, base::viewOf(*this));
    } catch (const base::Error&) {
        return false;
    }
    _keys.clear();
    for (const AssetTimestamp& entry : timestamps) _keys.tryAdd(entry.assetPath, true);
    return true;
}

}  // namespace ovix::resource

namespace GameCommonNs {

void AssetListData::WriteTo(const base::Path& filePath, const AssetListData* listData) {
    const AssetListData empty;
    ovix::resource::AssetListData::WriteTo(filePath, listData ? listData : &empty);
}

std::optional<AssetListData> AssetListData::ReadFrom(const base::Path& filePath) {
    AssetListData list;
    return list.read(filePath) ? std::optional(std::move(list)) : std::nullopt;
}

std::optional<AssetListData> AssetListData::ReadFromEx(std::string_view fileData) {
    AssetListData list;
    return list.parse(fileData) ? std::optional(std::move(list)) : std::nullopt;
}

void AssetListData::foreachAllAssets(const std::function<void(const std::string&)>& callback) const {
    if (!callback) return;
    for (const auto& [assetPath, listed] : _keys) callback(assetPath);
}

}  // namespace GameCommonNs
