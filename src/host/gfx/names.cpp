/*
 * Gives each distinct text a number and finds the text again by that number. All kinds share one
 * table, so a text has the same number in each kind, and entries stay for good.
 */
#include "host/gfx/names.h"

#include <deque>

#include "base/immortal.h"
#include "base/ordered_map.h"

namespace host::gfx {
namespace {

// Index 0 is the empty text, to match a default `InternedName`. Growing a deque at its end keeps
// the references that `toText` gave out valid.
struct NameTable {
    std::deque<std::string> texts{""};
    base::TextMap<int> indexes{{"", 0}};
};

NameTable& table() {
    static base::Immortal<NameTable> instance;
    return *instance;
}

}  // namespace

template <class Kind>
InternedName<Kind>::InternedName(std::string_view text) {
    NameTable& names = table();
    auto found = names.indexes.find(text);
    if (found == names.indexes.end()) {
        found = names.indexes.emplace(text, static_cast<int>(names.texts.size())).first;
        names.texts.emplace_back(text);
    }
    _index = found->second;
}

template <class Kind>
const std::string& InternedName<Kind>::toText() const {
    return table().texts[_index];
}

template class InternedName<PropertyKind>;
template class InternedName<KeywordKind>;
template class InternedName<PassTagKind>;
template class InternedName<SampleKind>;

}  // namespace host::gfx
