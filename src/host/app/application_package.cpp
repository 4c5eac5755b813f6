#include "host/app/application_package.h"

#include "base/json.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/assets/asset_folder.h"
#include "host/gfx/pipeline.h"
#include "host/scene/layers.h"

namespace host {
namespace {

struct BuildSettings {
    std::string productName = application().productName;
    std::string version = application().version;
    std::string firstScene = "first.scene";
    std::string pipeline;  ///< Empty for the asset of the usual name, when the package has one.
    float fixedDeltaTime = clock().fixedDeltaTime;
    base::OrderedMap<std::string, int> layers;
    base::OrderedMap<std::string, std::string> settings;

    static void describe(base::TypeBuilder<BuildSettings>& type) {
        OVIX_FIELDS(type, BuildSettings, productName, version, firstScene, pipeline, fixedDeltaTime, layers, settings);
    }

    void apply() const {
        application().productName = productName;
        application().version = version;
        application().settings = settings;
        clock().fixedDeltaTime = fixedDeltaTime;
        for (const auto& [name, layer] : layers) setLayerName(layer, name);
        installPipeline();
    }

    /// Installed before the first scene, as an engine's graphics settings are, so that the cameras of the start-up
    /// draw with it; a scene may still install another. A package may ship none, but one that it names must be there.
    void installPipeline() const {
        const std::string path = pipeline.empty() ? "pipeline.asset" : pipeline;
        if (!builtinResources().contains(path)) {
            if (pipeline.empty()) return;
            throw base::FileNotFoundError("The built-in resources hold no pipeline asset " + pipeline);
        }
        Ref<gfx::PipelineAsset> asset = builtinResources().load<gfx::PipelineAsset>(path);
        if (asset)
            gfx::setPipelineAsset(std::move(asset));
        else if (!pipeline.empty())
            throw base::FormatError(pipeline + " is not a render pipeline asset");
    }
};

std::string folderText(const base::Path& folder) {
    return (std::filesystem::absolute(folder) / "").lexically_normal().parent_path();
}

}  // namespace

std::string openApplicationPackage(const base::Path& packageFolder, const base::Path& dataFolder) {
    if (!base::isFolder(packageFolder)) throw base::FileNotFoundError("No package folder at " + packageFolder.string());
    Application& app = application();
    app.dataPath = folderText(packageFolder);
    app.streamingPath = app.dataPath + "/streaming";
    app.persistentDataPath = folderText(dataFolder);
    app.temporaryCachePath = app.persistentDataPath + "/cache";
    base::createParentFolders(app.temporaryCachePath);

    const base::Path file = packageFolder / "settings.json";
    try {
        const auto build = base::fromJson<BuildSettings>(base::isFile(file) ? base::readTextFile(file) : "{}");
        build.apply();
        return build.firstScene;
    } catch (const base::Error& error) {
        throw base::FormatError(file.string() + ": " + error.what());
    }
}

}  // namespace host
