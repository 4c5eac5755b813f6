/*
 * Gives assets their destruction step and type descriptions: an asset is marked destroyed before
 * `onDestroy` drops its data, so code that runs from there already finds the mark.
 */
#include "host/assets/asset.h"

#include "base/type_builder.h"

namespace host {

void Asset::destroyNow() {
    markDestroyed();
    onDestroy();
}

void Asset::describe(base::TypeBuilder<Asset>& type) { type.extends<Object>().abstract(); }

std::string_view TextAsset::text() const { return base::withoutByteOrderMark(base::asText(_bytes)); }

void TextAsset::describe(base::TypeBuilder<TextAsset>& type) { type.extends<Asset>(); }

void FontAsset::describe(base::TypeBuilder<FontAsset>& type) { type.extends<Asset>(); }

}  // namespace host
