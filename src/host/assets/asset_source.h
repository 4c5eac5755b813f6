#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "host/app/operation.h"
#include "host/assets/asset.h"

namespace host {

class AssetSource;

/// A file on its way to becoming engine objects.
struct AssetFile {
    std::string path;
    base::Bytes bytes;
    AssetSource* source = nullptr;

    /// The file's name without its extension.
    std::string name() const;
    /// Another asset that this one needs, by a path from the root of a source or from this file's own folder
    /// (`assetPathsMeantBy`): from the same source, else the oldest open bundle that has it, else the built-in
    /// resources. Throws FormatError when there is none of that path and class.
    Ref<Object> require(std::string_view path, const base::Type& type) const;
    /// Reads {"$asset": "path"} through `require`.
    base::JsonReferences references() const;
};

/// Turns a file into its main object, followed by its sub-assets. Throws FormatError.
using AssetFormat = std::function<std::vector<Ref<Object>>(AssetFile& file)>;

/// `extension` is lower-case, with its dot. Built in are ".template" and ".asset", which is any registered Asset class
/// as {"$type": ..., fields}.
void registerAssetFormat(std::string extension, AssetFormat format);

/// A set of files that load as assets: a bundle, or a folder. Paths ignore case and the kind of slash. Each file is
/// decoded once, and its objects are kept until `unload`. Lives in a shared_ptr. Main thread.
class AssetSource : public std::enable_shared_from_this<AssetSource> {
public:
    virtual ~AssetSource() = default;

    bool contains(std::string_view path) const;

    /// The first of the file's objects that is a `type`, or its main one. Empty when there is none; a file that is
    /// malformed also logs an error that names it.
    Ref<Object> load(std::string_view path, const base::Type* type = nullptr);
    template <class T>
    Ref<T> load(std::string_view path) {
        return load(path, &base::typeOf<T>()).template as<T>();
    }
    /// The main object first.
    std::vector<Ref<Object>> loadWithSubAssets(std::string_view path, const base::Type* type = nullptr);

    /// These do the same at the start of the next frame.
    std::shared_ptr<Request<Ref<Object>>> loadAsync(std::string path, const base::Type* type = nullptr);
    std::shared_ptr<Request<std::vector<Ref<Object>>>> loadWithSubAssetsAsync(std::string path,
                                                                              const base::Type* type = nullptr);

    /// The undecoded file, or nothing. Throws IoError or FormatError when it cannot be read.
    std::optional<AssetFile> readFile(std::string_view path);

    enum class Loaded { Keep, Destroy };
    /// Forgets the loaded objects, or destroys them. Instances of its templates live on either way.
    virtual void unload(Loaded objects);

protected:
    /// The stored spelling of a path, which `normalizedAssetPath` has been applied to; nothing when it is not here.
    virtual std::optional<std::string> locate(const std::string& key) const = 0;
    virtual base::Bytes read(const std::string& storedPath) = 0;

private:
    friend struct AssetFile;

    /// Throws where `load` logs.
    std::vector<Ref<Object>> decode(std::string_view path);

    base::OrderedMap<std::string, std::vector<Ref<Object>>> _loaded;
    std::vector<std::string> _decoding;  ///< To refuse files that need each other.
};

/// Lower case, with "/" for every "\".
std::string normalizedAssetPath(std::string_view path);

/// What a file at `from` may mean by {"$asset": path}, in the order that each source is asked for them: the path as it
/// stands, then the path from the folder of `from`, with "." and ".." taken out.
std::vector<std::string> assetPathsMeantBy(std::string_view from, std::string_view path);

/// The paths that a file names as {"$asset": "path"}, for tools that work out what depends on what. None for a file
/// that is not JSON.
std::vector<std::string> referencedAssetPaths(base::ByteSpan file);

}  // namespace host
