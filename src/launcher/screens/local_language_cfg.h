#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "host/assets/asset.h"

namespace Game {

struct LangItem {
    std::string key;
    std::vector<std::string> langs;  ///< One text a language, in the order of the table's names.

    static void describe(base::TypeBuilder<LangItem>& type);
};

/// The launcher's built-in texts, a column a language: the asset "LocalLangcfg" of the built-in resources.
class LocalLanguageCfg : public host::Asset {
public:
    std::vector<std::string> _langNames;
    std::vector<LangItem> _items;

    /// The texts of one language by key; an unknown language takes the first column. An item without a text in that
    /// column is left out, and a later item replaces an earlier one of the same key.
    base::OrderedMap<std::string, std::string> getLangMaps(std::string_view lang) const;

    static void describe(base::TypeBuilder<LocalLanguageCfg>& type);
};

}  // namespace Game
