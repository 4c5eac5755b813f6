/*
 * Turns stored files into engine objects. `load` and its variants end in `decode`, which finds the
 * stored spelling, returns the kept objects if it can, and otherwise reads the bytes and picks a
 * reader by extension. A reader may call `AssetFile::require` for other files, which enters
 * `decode` again on the same or another source; `_decoding` holds the files under way so that this
 * recursion ends. Errors travel as exceptions up to `loadWithSubAssets`, where `guarded` stops
 * them and the caller gets nothing.
 */
#include "host/assets/asset_source.h"

#include <nlohmann/json.hpp>

#include "base/immortal.h"
#include "base/scope_exit.h"
#include "host/app/deferred.h"
#include "host/assets/asset_folder.h"
#include "host/assets/bundle.h"
#include "host/scene/scene_file.h"

namespace host {
namespace {

using base::Json;
using Objects = std::vector<Ref<Object>>;

constexpr const char* assetKey = "$asset";
/// Bounds the recursion of files that need files that need files.
constexpr std::size_t longestChain = 64;

Objects readDescribedAsset(AssetFile& file) {
    const Json json = base::parseJson(base::asText(file.bytes));
    const bool named = json.contains("$type") && json["$type"].is_string();
    const base::Type* type = named ? base::findType(json["$type"].get<std::string>()) : nullptr;
    // A missing name, an unknown one and a class outside Asset all end here, before anything is
    // created; the static cast below relies on it.
    if (!type || !base::typeOf<Asset>().isAssignableFrom(*type))
        throw base::FormatError("\"$type\" must name a registered asset class");
    const Ref<Asset> asset = std::static_pointer_cast<Asset>(type->create()).get();
    asset->setName(file.name());
    base::readJson(json, base::viewOf(*asset), file.references());
    return {asset};
}

// The bytes are moved out, so only the path of `file` is of use afterwards, for the naming and the
// errors in `readByExtension`.
Objects readTextAsset(AssetFile& file) { return {makeAsset<TextAsset>(std::move(file.bytes))}; }
Objects readFontAsset(AssetFile& file) { return {makeAsset<FontAsset>(std::move(file.bytes))}; }

base::TextMap<AssetFormat>& formats() {
    static base::Immortal<base::TextMap<AssetFormat>> all(base::TextMap<AssetFormat>{
        {".template", [](AssetFile& file) { return Objects{readTemplate(file)}; }},
        {".asset", readDescribedAsset},
        {".ttf", readFontAsset},
        {".otf", readFontAsset},
        {".ttc", readFontAsset},
    });
    return *all;
}

Objects readByExtension(AssetFile& file) {
    const auto format = formats().find(base::toLower(base::Path(file.path).extension().string()));
    try {
        Objects objects = format == formats().end() ? readTextAsset(file) : format->second(file);
        // Only the main object gets the file's name, and only if its reader left it unnamed.
        if (!objects.empty() && objects.front()->name().empty()) objects.front()->setName(file.name());
        return objects;
    } catch (const std::exception& error) {
        const std::string_view what = error.what();
        // A file that needs itself fails in `decode` with a message that already begins with its
        // path, which is then not put in front a second time.
        throw base::FormatError(base::format(what.starts_with(file.path) ? "{1}" : "{0}: {1}", file.path, what));
    }
}

/// A template also answers for the components of its root.
Objects thoseOfType(const Objects& objects, const base::Type* type) {
    Objects fitting;
    for (const Ref<Object>& object : objects) {
        if (!object) continue;
        const base::Type* own = object->findDynamicType();
        if (!type || (own && type->isAssignableFrom(*own)))
            fitting.push_back(object);
        else if (const auto root = object.as<SceneObject>(); root && root->getComponent(*type))
            fitting.push_back(root->getComponent(*type));
    }
    return fitting;
}

void collectAssetPaths(const Json& json, std::vector<std::string>& paths) {
    if (json.contains(assetKey) && json[assetKey].is_string()) paths.push_back(json[assetKey]);
    // Arrays and nested objects are searched too; a scalar ends the recursion.
    if (json.is_structured())
        for (const Json& member : json) collectAssetPaths(member, paths);
}

}  // namespace

std::string AssetFile::name() const { return base::Path(path).stem(); }

Ref<Object> AssetFile::require(std::string_view wanted, const base::Type& type) const {
    const std::vector<std::string> meant = assetPathsMeantBy(path, wanted);
    // The first place that has a file of one of the paths decides, whatever it holds.
    const auto lookIn = [&](AssetSource& holder) -> std::optional<Objects> {
        for (const std::string& candidate : meant)
            if (holder.contains(candidate)) return thoseOfType(holder.decode(candidate), &type);
        return std::nullopt;
    };
    std::optional<Objects> found = source ? lookIn(*source) : std::nullopt;
    // Spelling outranks age here: a newer bundle that has the path as written is taken before an
    // older one that has only the path beside the file.
    for (auto candidate = meant.begin(); !found && candidate != meant.end(); ++candidate)
        if (const std::shared_ptr<Bundle> bundle = Bundle::holding(*candidate)) found = lookIn(*bundle);
    if (!found) found = lookIn(builtinResources());
    // `found` is nullopt when no place had the file, and empty when the file that decided has no
    // object of the class.
    if (!found || found->empty())
        throw base::FormatError(base::format("there is no {0} at {1}", type.fullName(), wanted));
    return found->front();
}

base::JsonReferences AssetFile::references() const {
    return {.read = [this](const Json& json, const base::Type& wanted) {
        if (!json.contains(assetKey) || !json[assetKey].is_string())
            throw base::FormatError("expected a reference such as {\"$asset\": \"path\"}");
        return require(json[assetKey].get<std::string>(), wanted)->shared_from_this();
    }};
}

void registerAssetFormat(std::string extension, AssetFormat format) {
    // Registering an extension again replaces its reader, a built-in one included.
    formats()[std::move(extension)] = std::move(format);
}

bool AssetSource::contains(std::string_view path) const { return locate(normalizedAssetPath(path)).has_value(); }

std::optional<AssetFile> AssetSource::readFile(std::string_view path) {
    const std::optional<std::string> stored = locate(normalizedAssetPath(path));
    if (!stored) return std::nullopt;
    return AssetFile{*stored, read(*stored), this};
}

Objects AssetSource::decode(std::string_view path) {
    const std::optional<std::string> stored = locate(normalizedAssetPath(path));
    if (!stored) return {};
    // Kept objects serve only while the main one is alive; once it is destroyed, the file is
    // decoded again and the entry replaced.
    if (const Objects* loaded = _loaded.find(*stored); loaded && !loaded->empty() && loaded->front()) return *loaded;

    // With 64 files under way the next is refused. If a.asset and b.asset need each other, the
    // second call for a.asset finds it in the list and throws.
    if (_decoding.size() >= longestChain || std::ranges::count(_decoding, *stored) > 0)
        throw base::FormatError(*stored + " needs itself, or too long a chain of other files");
    _decoding.push_back(*stored);
    // Runs on a throw as well; a path left behind would make later loads of that file fail as
    // circular.
    const base::ScopeExit leave([this] { _decoding.pop_back(); });
    AssetFile file{*stored, read(*stored), this};
    const Objects objects = readByExtension(file);
    // Stored only after success, so a file that failed is tried afresh at the next load.
    return _loaded[*stored] = objects;
}

Objects AssetSource::loadWithSubAssets(std::string_view path, const base::Type* type) {
    Objects objects;
    guarded([&] { objects = thoseOfType(decode(path), type); });
    return objects;
}

Ref<Object> AssetSource::load(std::string_view path, const base::Type* type) {
    const Objects objects = loadWithSubAssets(path, type);
    return objects.empty() ? nullptr : objects.front();
}

std::shared_ptr<Request<Ref<Object>>> AssetSource::loadAsync(std::string path, const base::Type* type) {
    // The captured shared_ptr keeps the source alive until the request has run.
    return deferToNextFrame(
        [self = shared_from_this(), path = std::move(path), type] { return self->load(path, type); });
}

std::shared_ptr<Request<Objects>> AssetSource::loadWithSubAssetsAsync(std::string path, const base::Type* type) {
    return deferToNextFrame(
        [self = shared_from_this(), path = std::move(path), type] { return self->loadWithSubAssets(path, type); });
}

void AssetSource::unload(Loaded objects) {
    // Emptied first, so that a load made while objects are being destroyed does not alter the list
    // being walked.
    const auto loaded = std::exchange(_loaded, {});
    if (objects == Loaded::Keep) return;
    for (const auto& [path, all] : loaded)
        for (const Ref<Object>& object : all) destroyImmediately(object);
}

std::string normalizedAssetPath(std::string_view path) {
    std::string key = base::toLower(path);
    std::ranges::replace(key, '\\', '/');
    return key;
}

std::vector<std::string> assetPathsMeantBy(std::string_view from, std::string_view path) {
    const auto slashed = [](std::string_view text) {
        std::string forward(text);
        std::ranges::replace(forward, '\\', '/');
        return forward;
    };
    std::vector<std::string> meant{std::string(path)};
    // From "ui/menu.template", the path "../tex/a.asset" becomes "ui/../tex/a.asset" and then
    // "tex/a.asset".
    const std::string beside = (base::Path(slashed(from)).parent_path() / slashed(path)).lexically_normal().string();
    // For a file at the root, a plain path such as "tex/a.asset" comes out the same, and one
    // candidate is enough.
    if (normalizedAssetPath(beside) != normalizedAssetPath(path)) meant.push_back(beside);
    return meant;
}

std::vector<std::string> referencedAssetPaths(base::ByteSpan file) {
    std::vector<std::string> paths;
    try {
        // The plain text search comes first, to spare files without the key a parse.
        if (base::contains(base::asText(file), assetKey)) collectAssetPaths(base::parseJson(base::asText(file)), paths);
    } catch (const base::FormatError&) {
        // Not JSON, so it refers to nothing.
    }
    return paths;
}

}  // namespace host
