/*
 * Holds one table of names for the whole process, in which a layer's number is its index.
 */
#include "host/scene/layers.h"

#include <algorithm>
#include <array>

#include "base/error.h"
#include "base/immortal.h"

namespace host {
namespace {

using LayerNames = std::array<std::string, layerCount>;

LayerNames& names() {
    static base::Immortal<LayerNames> all(LayerNames{"Default", "", "", "", "Water", "UI"});
    return *all;
}

}  // namespace

int layerByName(std::string_view name) {
    const auto found = std::ranges::find(names(), name);
    // Layers without a name hold an empty string, so an empty query would otherwise match the
    // first of them.
    return name.empty() || found == names().end() ? -1 : static_cast<int>(found - names().begin());
}

void setLayerName(int layer, std::string name) { base::at(names(), layer) = std::move(name); }

}  // namespace host
