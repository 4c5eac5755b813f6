/*
 * Parses a tab-separated emoji table and answers lookups by placeholder. getEmojiInfo fetches the
 * component's table on first use through BuildData, which keeps one table for each asset instance,
 * so components with the same asset receive the same records. readRows fills that table and throws
 * on a malformed row.
 */
#include "extras/ui/emoji_text_data.h"

#include "base/immortal.h"
#include "base/number.h"
#include "base/text.h"
#include "base/type_builder.h"

namespace ovix::extras {
namespace {

/// By the asset's instance id, which is never used again.
std::unordered_map<int, std::shared_ptr<EmojiTable>>& EmojiTypeDic() {
    static base::Immortal<std::unordered_map<int, std::shared_ptr<EmojiTable>>> tables;
    return *tables;
}

template <class T>
T column(const std::vector<std::string>& columns, std::size_t index, std::string_view line) {
    if (index >= columns.size())
        throw base::FormatError("An emoji table row has no column " + std::to_string(index) + ": " + std::string(line));
    return base::parse<T>(columns[index]);
}

void readRows(std::string_view text, EmojiTable& table) {
    std::int32_t start = 0;
    bool header = true;
    for (const std::string& rawLine : base::split(text, "\n")) {
        // The first line is dropped whatever it holds.
        if (std::exchange(header, false)) continue;
        const std::string_view line = base::trim(rawLine);
        if (line.empty()) continue;
        // Splits the untrimmed line, as trimming could remove a leading tab and move every column
        // by one.
        const std::vector<std::string> columns = base::split(rawLine, "\t");
        auto info = std::make_shared<EmojiInfo>();
        info->frameCount = column<std::int32_t>(columns, 2, line);
        info->x = column<float>(columns, 3, line);
        info->y = column<float>(columns, 4, line);
        info->size = column<float>(columns, 5, line);
        // A running total: rows of 3 and 2 frames start at 0 and 3.
        info->start = start;
        start += info->frameCount;
        // columns[1] exists here, since reading column 5 has already proved the row long enough.
        if (!table.emplace(columns[1], info).second)
            throw base::FormatError("The emoji table holds " + columns[1] + " twice");
    }
}

}  // namespace

std::shared_ptr<EmojiInfo> EmojiTextData::getEmojiInfo(const std::string& placeholder) {
    // An unset asset still yields an empty table, so later calls skip this step.
    if (!_emojiData) _emojiData = BuildData(emojiCfg);
    const auto found = _emojiData->find(placeholder);
    return found == _emojiData->end() ? nullptr : found->second;
}

std::shared_ptr<EmojiTable> EmojiTextData::BuildData(const host::Ref<host::TextAsset>& asset) {
    if (!asset) return std::make_shared<EmojiTable>();
    auto& tables = EmojiTypeDic();
    if (const auto cached = tables.find(asset.instanceId()); cached != tables.end()) return cached->second;
    const auto table = std::make_shared<EmojiTable>();
    tables.emplace(asset.instanceId(), table);
    readRows(asset->text(), *table);
    return table;
}

void EmojiTextData::describe(base::TypeBuilder<EmojiTextData>& type) {
    type.extends<host::Behaviour>();
    type.field("emojiCfg", &EmojiTextData::emojiCfg);
}

}  // namespace ovix::extras
