#pragma once

#include "base/files.h"
#include "host/assets/asset_source.h"

namespace host {

/// The files below a folder, by their relative paths, with or without the extension.
class AssetFolder final : public AssetSource {
public:
    explicit AssetFolder(base::Path folder) : _folder(std::move(folder)) {}

private:
    std::optional<std::string> locate(const std::string& key) const override;
    base::Bytes read(const std::string& storedPath) override;

    base::Path _folder;
    mutable base::TextMap<std::string> _index;  ///< Listed again whenever a key is missing from it.
};

/// The resources that ship inside the application: the folder "builtin" of its package.
AssetSource& builtinResources();

}  // namespace host
