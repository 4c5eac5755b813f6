/*
 * Finds files through an index from normalized path to the spelling on disk, filled by listing the
 * folder, and keeps one built-in folder for each data path, so a changed path gets a source of its
 * own.
 */
#include "host/assets/asset_folder.h"

#include "base/immortal.h"
#include "host/app/application.h"

namespace host {

std::optional<std::string> AssetFolder::locate(const std::string& key) const {
    if (!_index.contains(key)) {
        for (const std::string& file : base::listFiles(_folder)) {
            // The full name overwrites, while the name without extension yields to an entry
            // already there: of a.png and a.txt, the one listed first answers to "a".
            _index[normalizedAssetPath(file)] = file;
            _index.emplace(normalizedAssetPath(base::Path(file).replace_extension().string()), file);
        }
    }
    const auto found = _index.find(key);
    return found == _index.end() ? std::nullopt : std::optional(found->second);
}

base::Bytes AssetFolder::read(const std::string& storedPath) { return base::readFile(_folder / storedPath); }

AssetSource& builtinResources() {
    static base::Immortal<base::TextMap<std::shared_ptr<AssetFolder>>> byPackage;
    std::shared_ptr<AssetFolder>& folder = (*byPackage)[application().dataPath];
    if (!folder) folder = std::make_shared<AssetFolder>(base::Path(application().dataPath) / "builtin");
    return *folder;
}

}  // namespace host
