/*
 * Describes the text table asset to the type system and extracts one language from it as a map
 * from key to text.
 */
#include "launcher/screens/local_language_cfg.h"

#include <algorithm>

#include "base/type_builder.h"

namespace Game {

void LangItem::describe(base::TypeBuilder<LangItem>& type) {
    type.named("Game.LangItem");
    OVIX_FIELDS(type, LangItem, key, langs);
}

base::OrderedMap<std::string, std::string> LocalLanguageCfg::getLangMaps(std::string_view lang) const {
    const auto found = std::ranges::find(_langNames, lang);
    // With the names "zh" and "en", "en" takes column 1 and "fr" falls back to 0. The fallback is
    // for the whole language, not for single missing texts.
    const std::size_t column = found == _langNames.end() ? 0 : static_cast<std::size_t>(found - _langNames.begin());
    base::OrderedMap<std::string, std::string> texts;
    for (const LangItem& item : _items)
        if (column < item.langs.size()) texts[item.key] = item.langs[column];
    return texts;
}

void LocalLanguageCfg::describe(base::TypeBuilder<LocalLanguageCfg>& type) {
    type.named("Game.LocalLanguageCfg");
    type.extends<host::Asset>();
    OVIX_FIELDS(type, LocalLanguageCfg, _langNames, _items);
}

}  // namespace Game
