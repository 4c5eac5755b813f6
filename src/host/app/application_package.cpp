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
    std::string pipeline = "pipeline.asset";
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
        // Installed before the first scene, as an engine's graphics settings are, so that the cameras of the start-up
        // draw with it; a scene may still install another.
        if (!builtinResources().contains(pipeline)) return;
        if (Ref<gfx::PipelineAsset> asset = builtinResources().load<gfx::PipelineAsset>(pipeline))
            gfx::setPipelineAsset(std::move(asset));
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
