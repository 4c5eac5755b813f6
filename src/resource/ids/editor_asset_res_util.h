#pragma once

#include <memory>
#include <optional>
#include <regex>

#include "base/ordered_map.h"
#include "resource/manifest/manifest.h"

namespace ovix::resource {

/// Turns resource ids into the asset paths under which the facade serves them. The table comes from the manifest, or
/// from whoever calls `setPathDic`; in the editor, when none is set, from a scan of the project's resource folder.
/// Main thread.
class EditorAssetResUtil {
public:
    /// Keys are "pack_group_res" in decimal; values are asset paths.
    using PathDic = base::OrderedMap<std::string, std::string>;

    static constexpr std::string_view EditorResPath = "Assets/_res/";
    /// The leading decimal digits of a name.
    static const std::regex& NumNameReg();

    /// Installs the map itself: later changes to it show.
    static void setPathDic(std::shared_ptr<PathDic> patchs);
    static void clearPathDic();
    /// The installed table; null when there is none.
    static const std::shared_ptr<PathDic>& editorPathDic();
    /// A fresh table of a manifest's entries; of a repeated key the first wins.
    static std::shared_ptr<PathDic> fromResIdPaths(const std::vector<Manifest::ResIdInfo>& resIdPaths);

    /// Scans the project when no table is installed. Nothing for an id that the table lacks.
    static std::optional<std::string> getPathByResId(std::uint16_t packId, std::uint16_t groupId, std::uint32_t picId);
    /// The same, logging a miss with `debugLog`.
    static std::optional<std::string> getPath(std::uint16_t packId, std::uint16_t groupId, std::uint32_t picId,
                                              std::string_view debugLog);
    /// A table of "Assets/_res/<pack>/<group>/<file>", keyed by the digits that begin the three names, leading zeros
    /// kept. Throws FileNotFoundError where the folder does not exist, as on a device.
    static std::shared_ptr<PathDic> scanResIdInfo();
};

}  // namespace ovix::resource
