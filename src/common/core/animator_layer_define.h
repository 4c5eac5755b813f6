#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovix::common {

/// The names of a character's animation layers.
struct AnimatorLayerDefine {
    static constexpr std::string_view BaseLayer = "Base Layer";
    static constexpr std::string_view PerformActionLayer = "Perform Action Layer";
    static constexpr std::string_view PerformFacialLayer = "Perform Facial Layer";
    static constexpr std::string_view PerformEyesLayer = "Perform Eyes Layer";
    static constexpr std::string_view PerformMouthLayer = "Perform Mouth Layer";
    static constexpr std::string_view CharacterPanelActionLayer = "Character Panel Action Layer";

    /// The four layers that have a display text.
    static std::vector<std::string> getLayerNameList();
    static std::optional<std::string> getDesc(std::string_view layerName);
};

}  // namespace ovix::common
