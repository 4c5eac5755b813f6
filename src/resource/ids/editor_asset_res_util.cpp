#include "resource/ids/editor_asset_res_util.h"

#include <filesystem>

#include "base/immortal.h"
#include "common/core/loger.h"

namespace ovix::resource {
namespace {

std::shared_ptr<EditorAssetResUtil::PathDic>& table() {
    static base::Immortal<std::shared_ptr<EditorAssetResUtil::PathDic>> instance;
    return *instance;
}

/// The leading digits; empty when the name does not begin with one.
std::string leadingNumber(const std::string& name) {
    std::smatch match;
    std::regex_search(name, match, EditorAssetResUtil::NumNameReg());
    return match.str();
}

enum class Entries { Folders, Files };

/// Sorted, so that the first of two clashing names is the same on every machine.
std::vector<std::string> listNames(const std::filesystem::path& folder, Entries entries) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_directory() == (entries == Entries::Folders)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

}  // namespace

const std::regex& EditorAssetResUtil::NumNameReg() {
    static base::Immortal<std::regex> pattern("^[0-9]*");
    return *pattern;
}

void EditorAssetResUtil::setPathDic(std::shared_ptr<PathDic> patchs) { table() = std::move(patchs); }
void EditorAssetResUtil::clearPathDic() { table() = nullptr; }
const std::shared_ptr<EditorAssetResUtil::PathDic>& EditorAssetResUtil::editorPathDic() { return table(); }

std::shared_ptr<EditorAssetResUtil::PathDic> EditorAssetResUtil::fromResIdPaths(
    const std::vector<Manifest::ResIdInfo>& resIdPaths) {
    auto paths = std::make_shared<PathDic>();
    for (const auto& entry : resIdPaths) paths->tryAdd(entry.key, entry.value);
    return paths;
}

std::optional<std::string> EditorAssetResUtil::getPathByResId(std::uint16_t packId, std::uint16_t groupId,
                                                              std::uint32_t picId) {
    if (!table()) table() = scanResIdInfo();
    const std::string* path = table()->find(base::format("{0}_{1}_{2}", packId, groupId, picId));
    return path ? std::optional(*path) : std::nullopt;
}

std::optional<std::string> EditorAssetResUtil::getPath(std::uint16_t packId, std::uint16_t groupId, std::uint32_t picId,
                                                       std::string_view debugLog) {
    auto path = getPathByResId(packId, groupId, picId);
    if (!path)
        Loger::LogError(
            base::format("资源路径不存在 :{0},{1},{2} debugLog:{3}", packId, groupId, picId, std::string(debugLog)));
    return path;
}

std::shared_ptr<EditorAssetResUtil::PathDic> EditorAssetResUtil::scanResIdInfo() {
    const std::filesystem::path root{std::string(EditorResPath)};
    if (!std::filesystem::is_directory(root))
        throw base::FileNotFoundError(base::format("Could not find a part of the path '{0}'", EditorResPath));
    auto paths = std::make_shared<PathDic>();
    for (const std::string& pack : listNames(root, Entries::Folders)) {
        const std::string packText = leadingNumber(pack);
        if (packText.empty()) continue;
        for (const std::string& group : listNames(root / pack, Entries::Folders)) {
            const std::string groupText = leadingNumber(group);
            if (groupText.empty()) continue;
            for (const std::string& file : listNames(root / pack / group, Entries::Files)) {
                const std::string resText = leadingNumber(file);
                if (resText.empty() || file.ends_with(Metadata::Ext)) continue;
                const std::string key = packText + "_" + groupText + "_" + resText;
                if (!paths->tryAdd(key, std::string(EditorResPath) + pack + "/" + group + "/" + file))
                    Loger::LogError(base::format("资源 {0} 命名重复", key));
            }
        }
    }
    return paths;
}

}  // namespace ovix::resource
