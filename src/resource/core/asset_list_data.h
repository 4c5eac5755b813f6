#pragma once

#include <functional>
#include <optional>

#include "base/files.h"
#include "base/ordered_map.h"
#include "base/type_fwd.h"

namespace ovix::resource {

struct AssetTimestamp {
    float time = 0;  ///< Seconds into the recording.
    std::string assetPath;

    static void describe(base::TypeBuilder<AssetTimestamp>& type);
};

/// The assets that a recorded run of the game used, stored as JSON. This is the analyzer's form.
class AssetListData {
public:
    float timeSeconds = -1;  ///< The length of the recording.
    std::vector<AssetTimestamp> timestamps;

    /// Writes an empty list for null. A failure is logged.
    static void WriteTo(const base::Path& filePath, const AssetListData* listData);
    /// Nothing for a file that is missing or malformed.
    static std::optional<AssetListData> ReadFrom(const base::Path& filePath);

    /// As of the last read.
    bool Contains(std::string_view assetPath) const { return _keys.contains(assetPath); }

    // The client does not record: lists are made by tools.
    bool Begin() { return false; }
    void End() {}
    bool AddObject([[maybe_unused]] float time, [[maybe_unused]] std::string_view assetPath) { return false; }

    static void describe(base::TypeBuilder<AssetListData>& type);

protected:
    /// Both answer false for what is no asset list.
    bool parse(std::string_view text);
    bool read(const base::Path& filePath);

    base::OrderedMap<std::string, bool> _keys;  ///< The distinct paths of `timestamps`.
};

}  // namespace ovix::resource

namespace GameCommonNs {

/// The package's form of the list: what the launcher downloads before the game starts.
class AssetListData : public ovix::resource::AssetListData {
public:
    /// Where the main package holds its list.
    static constexpr std::string_view packagedPath = "Assets/talvor_asset_list.bytes";

    AssetListData() { timeSeconds = 30; }

    static void WriteTo(const base::Path& filePath, const AssetListData* listData);
    static std::optional<AssetListData> ReadFrom(const base::Path& filePath);
    /// From the file's text.
    static std::optional<AssetListData> ReadFromEx(std::string_view fileData);

    /// Each distinct path, in the order of the list. The callback may be empty.
    void foreachAllAssets(const std::function<void(const std::string&)>& callback) const;
};

}  // namespace GameCommonNs
