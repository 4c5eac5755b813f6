#pragma once

#include <string>
#include <string_view>

// The names of the 32 layers. 0 is "Default", 4 "Water" and 5 "UI"; the build's settings give the others.
namespace host {

inline constexpr int layerCount = 32;

/// -1 for an unknown name.
int layerByName(std::string_view name);
/// Throws OutOfRangeError.
void setLayerName(int layer, std::string name);

}  // namespace host
