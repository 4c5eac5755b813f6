#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "host/assets/asset.h"
#include "host/scene/behaviour.h"

namespace ovix::extras {

/// One emoji of the table. The same record serves every occurrence in every text.
struct EmojiInfo {
    float x = 0;             ///< Atlas x of the emoji's cell.
    float y = 0;             ///< Atlas y of the cell.
    float size = 0;          ///< Side of the cell in atlas units.
    std::int32_t start = 0;  ///< The frames of all rows before this one.
    std::int32_t len = 0;    ///< Characters of the placeholder as last matched in a text.
    std::int32_t frameCount = 0;
};

using EmojiTable = std::unordered_map<std::string, std::shared_ptr<EmojiInfo>>;

/// The emoji table behind rich UI text, read from a tab-separated text asset whose first line is a header. Each row:
/// an unread column, the placeholder as written in text ("[12]"), the frame count, then the cell's x, y and size.
/// Components that name the same asset share one table, kept for the process. Main thread.
class EmojiTextData : public host::Behaviour {
public:
    host::Ref<host::TextAsset> emojiCfg;

    /// The emoji of a placeholder, or none. Reads the table on first use; a damaged one throws.
    std::shared_ptr<EmojiInfo> getEmojiInfo(const std::string& placeholder);

    /// The parsed table of an asset, shared by all who ask. A number that does not parse, a short row or a repeated
    /// placeholder throws FormatError; the rows before it stay in the shared table.
    static std::shared_ptr<EmojiTable> BuildData(const host::Ref<host::TextAsset>& asset);

    static void describe(base::TypeBuilder<EmojiTextData>& type);

private:
    std::shared_ptr<EmojiTable> _emojiData;
};

}  // namespace ovix::extras
