#include "common/core/animator_layer_define.h"

#include <utility>

namespace ovix::common {
namespace {

constexpr std::pair<std::string_view, std::string_view> displayTexts[] = {
    {AnimatorLayerDefine::BaseLayer, "战斗动作层"},
    {AnimatorLayerDefine::PerformActionLayer, "表演动作层"},
    {AnimatorLayerDefine::PerformEyesLayer, "眼睛层"},
    {AnimatorLayerDefine::PerformMouthLayer, "嘴部层"},
};

}  // namespace

std::vector<std::string> AnimatorLayerDefine::getLayerNameList() {
    std::vector<std::string> names;
    for (const auto& [name, text] : displayTexts) names.emplace_back(name);
    return names;
}

std::optional<std::string> AnimatorLayerDefine::getDesc(std::string_view layerName) {
    for (const auto& [name, text] : displayTexts)
        if (name == layerName) return std::string(text);
    return std::nullopt;
}

}  // namespace ovix::common
