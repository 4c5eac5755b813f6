#include "pack/content_packer.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

#include "base/digest.h"
#include "base/error.h"
#include "base/format.h"
#include "base/json.h"
#include "base/signature.h"
#include "base/text.h"
#include "host/app/application.h"
#include "host/app/log.h"
#include "host/assets/asset_source.h"
#include "host/package/package_builder.h"
#include "resource/core/asset_list_data.h"
#include "resource/manifest/chunk_cipher.h"
#include "resource/package/game_decryption_services.h"

namespace ovix::pack {
namespace {

using host::package::BundleForm;
using host::package::PackageBuilder;

struct SourceBundle {
    std::string name;
    std::vector<PackageBuilder::File> files;
    std::vector<int> dependIDs;
};

std::vector<PackageBuilder::File> readSource(const base::Path& source) {
    std::vector<PackageBuilder::File> files;
    for (const std::string& path : base::listFiles(source)) files.emplace_back(path, base::readFile(source / path));
    return files;
}

void addMetadataModules(std::vector<PackageBuilder::File>& files, const PackOptions& options) {
    for (const std::string& path : options.metadataModules)
        if (std::ranges::find(files, path, &PackageBuilder::File::first) == files.end())
            files.emplace_back(path, base::toBytes("metadata image of " + path + "\n"));
}

bool isModule(const std::string& path, const PackOptions& options) {
    return std::ranges::any_of(options.moduleSuffixes,
                               [&path](const std::string& suffix) { return path.ends_with(suffix); });
}

/// Without a key and without a list that the source brings signed, the launcher refuses every module.
void warnOfUnsignedModules(const std::vector<PackageBuilder::File>& files, const PackOptions& options) {
    if (std::ranges::find(files, options.digestList, &PackageBuilder::File::first) != files.end()) return;
    const auto modules =
        std::ranges::count_if(files, [&](const PackageBuilder::File& file) { return isModule(file.first, options); });
    if (modules > 0)
        host::logWarning(base::format("{0} {1} packed without --sign-key, so no device will run them", modules,
                                      modules == 1 ? "module is" : "modules are"));
}

/// The signed list of the modules' digests, which the launcher checks before it loads any of them.
void addModuleDigests(std::vector<PackageBuilder::File>& files, const PackOptions& options) {
    if (options.signKey.empty()) return warnOfUnsignedModules(files, options);
    std::vector<std::pair<std::string, std::string>> modules;  // Path and digest.
    for (const auto& [path, bytes] : files)
        if (isModule(path, options)) modules.emplace_back(path, base::toHex(base::sha256(bytes)));
    std::ranges::sort(modules);
    std::string list;
    for (const auto& [path, digest] : modules) list.append(digest).append(" ").append(path).append("\n");
    const base::Bytes signature = base::signEd25519(base::readTextFile(options.signKey), base::asBytes(list));
    std::erase_if(files, [&](const auto& file) {
        return file.first == options.digestList || file.first == options.digestList + ".sig";
    });
    files.emplace_back(options.digestList, base::toBytes(list));
    files.emplace_back(options.digestList + ".sig", signature);
}

/// The list of what the launcher downloads before the game starts: here every file of the version.
void addAssetList(std::vector<PackageBuilder::File>& files, const PackOptions& options) {
    if (!options.assetList) return;
    const std::string listPath(GameCommonNs::AssetListData::packagedPath);
    std::erase_if(files, [&](const auto& file) { return file.first == listPath; });
    ovix::resource::AssetListData list;
    for (const auto& [path, bytes] : files) list.timestamps.push_back({0, path});
    list.timestamps.push_back({0, listPath});
    std::ranges::sort(list.timestamps, {}, &ovix::resource::AssetTimestamp::assetPath);
    files.emplace_back(listPath, base::toBytes(base::toJson(list)));
}

/// The bundles of the files, in the order of their names; a file's bundle is named by its folder.
std::vector<SourceBundle> groupByFolder(std::vector<PackageBuilder::File> files, const std::string& packageName) {
    std::vector<SourceBundle> bundles;
    for (auto& [path, bytes] : files) {
        const auto slash = path.rfind('/');
        std::string name =
            slash == std::string::npos ? base::toLower(packageName) : base::toLower(path.substr(0, slash));
        std::ranges::replace(name, '/', '_');
        if (bundles.empty() || bundles.back().name != name) bundles.push_back({name, {}, {}});
        bundles.back().files.emplace_back(std::move(path), std::move(bytes));
    }
    std::ranges::stable_sort(bundles, {}, &SourceBundle::name);
    for (std::size_t i = 1; i < bundles.size(); ++i)
        if (bundles[i].name == bundles[i - 1].name) {
            // Files of one folder were listed apart; they stay one bundle.
            for (auto& file : bundles[i].files) bundles[i - 1].files.push_back(std::move(file));
            bundles.erase(bundles.begin() + static_cast<std::ptrdiff_t>(i--));
        }
    return bundles;
}

/// The normalized asset paths of the application package's built-in resources, where the client looks for a name
/// last; nothing when the package is not known.
std::optional<std::unordered_set<std::string>> builtinAssets(const PackOptions& options) {
    if (options.app.empty() && options.settings.empty()) return std::nullopt;
    const base::Path package = options.app.empty() ? options.settings.parent_path() : options.app;
    std::unordered_set<std::string> paths;
    for (const std::string& path : base::listFiles(package / "builtin")) paths.insert(host::normalizedAssetPath(path));
    return paths;
}

/// A bundle needs those that hold what its files refer to. A name that finds nothing would fail on the device, so
/// it is warned of where the built-in resources are known too.
void findDependencies(std::vector<SourceBundle>& bundles,
                      const std::optional<std::unordered_set<std::string>>& builtin) {
    base::TextMap<int> holder;
    for (std::size_t i = 0; i < bundles.size(); ++i)
        for (const auto& [path, bytes] : bundles[i].files)
            holder.emplace(host::normalizedAssetPath(path), static_cast<int>(i));
    for (std::size_t i = 0; i < bundles.size(); ++i)
        for (const auto& [path, bytes] : bundles[i].files)
            for (const std::string& referenced : host::referencedAssetPaths(bytes)) {
                // As the client looks for it: in the file's own bundle first, which then needs no other.
                std::vector<int> holders;
                bool built = false;
                for (const std::string& meant : host::assetPathsMeantBy(path, referenced)) {
                    const std::string key = host::normalizedAssetPath(meant);
                    const auto found = holder.find(key);
                    if (found != holder.end()) holders.push_back(found->second);
                    built = built || (builtin && builtin->contains(key));
                }
                if (holders.empty() && builtin && !built)
                    host::logWarning(
                        base::format("{0} names \"{1}\", which is neither in the content nor among the "
                                     "application package's built-in resources",
                                     path, referenced));
                if (holders.empty() || std::ranges::count(holders, static_cast<int>(i)) > 0) continue;
                if (std::ranges::find(bundles[i].dependIDs, holders.front()) == bundles[i].dependIDs.end())
                    bundles[i].dependIDs.push_back(holders.front());
            }
}

/// The application package's settings. A missing file is an error rather than a new one, so that a mistyped path
/// does not leave the real package without its key.
base::Json readSettings(const base::Path& file) {
    if (!base::isFile(file)) throw base::FileNotFoundError("There is no settings file " + file.string());
    try {
        base::Json json = base::parseJson(base::readTextFile(file));
        if (!json.is_object()) throw base::FormatError("the file is no JSON object");
        if (const auto found = json.find("settings"); found != json.end() && !found->is_object())
            throw base::FormatError("\"settings\" is no JSON object");
        return json;
    } catch (const base::Error& error) {
        throw base::FormatError(file.string() + ": " + error.what());
    }
}

/// The keys come from the application package's settings, as the client takes them; the public half of the signing
/// key goes into them, so that the application checks what this package signs.
void applySettings(const PackOptions& options) {
    if (options.settings.empty()) return;
    base::Json json = readSettings(options.settings);
    if (!options.signKey.empty()) {
        json["settings"]["moduleKey"] = base::publicEd25519Key(base::readTextFile(options.signKey));
        base::writeFile(options.settings, base::jsonText(json, 2) + "\n");
    }
    if (const auto found = json.find("settings"); found != json.end())
        for (const auto& [name, value] : found->items())
            if (value.is_string()) host::application().settings[name] = value.get<std::string>();
}

base::Bytes encode(std::string_view bundleName, BundleForm form, base::Bytes bundle) {
    switch (form) {
        case BundleForm::Plain: return bundle;
        case BundleForm::Offset: {
            base::Bytes stored(32);
            base::append(stored, bundle);
            return stored;
        }
        case BundleForm::Memory: {
            const std::string key = GameCommonNs::GameDecryptionServices::packageKey();
            if (key.empty()) throw base::ArgumentError("Encrypting into memory needs the setting packageKey");
            ovix::resource::ChunkCipher::pad(bundle);
            const auto derived = ovix::resource::ChunkCipher::Key::derive(
                key, GameCommonNs::Utils::ToString(base::md5(base::asBytes(bundleName))));
            ovix::resource::ChunkCipher(derived, ovix::resource::ChunkCipher::Direction::Encrypt)
                .transformAll(bundle, GameCommonNs::DeUtils::chunkSize);
            return bundle;
        }
        case BundleForm::Stream: GameCommonNs::BundleStream::Encypt(bundle); return bundle;
    }
    throw base::ArgumentError("Unknown bundle form");
}

}  // namespace

host::package::PackageManifest packContent(const PackOptions& options) {
    if (!base::isFolder(options.source)) throw base::IoError("There is no folder " + options.source.string());
    applySettings(options);
    std::vector<PackageBuilder::File> files = readSource(options.source);
    addMetadataModules(files, options);
    addModuleDigests(files, options);
    addAssetList(files, options);
    std::vector<SourceBundle> bundles = groupByFolder(std::move(files), options.packageName);
    findDependencies(bundles, builtinAssets(options));

    PackageBuilder builder(options.packageName);
    builder.setEncoder(encode);
    for (SourceBundle& bundle : bundles)
        builder.addBundle(std::move(bundle.name), std::move(bundle.files), options.form, std::move(bundle.dependIDs));
    auto manifest = builder.write(options.out / options.platform, options.version);

    if (!options.app.empty()) {
        // The package manager looks in the package's own folder; the launcher's version check reads the version file
        // directly under "PackagedFiles".
        const base::Path shipped = options.app / "streaming" / "PackagedFiles";
        builder.write(shipped / options.packageName, options.version);
        base::writeFile(shipped / host::package::versionFileName(options.packageName), options.version);
    }
    return manifest;
}

}  // namespace ovix::pack
