#include "launcher/patch/bundle_patch_info.h"

#include "base/json.h"
#include "base/type_builder.h"
#include "host/assets/asset.h"
#include "launcher/screens/language.h"
#include "resource/core/resource_manager.h"
#include "resource/download/download_worker.h"

namespace Game {
namespace {

/// What the analysis reads of a GUI package description.
struct PackageDescription {
    struct Dependency {
        std::string name;
        static void describe(base::TypeBuilder<Dependency>& type) { type.field("name", &Dependency::name); }
    };
    struct Item {
        int type = 0;
        std::string file;
        static void describe(base::TypeBuilder<Item>& type) {
            type.field("type", &Item::type);
            type.field("file", &Item::file);
        }
    };
    std::vector<Dependency> dependencies;
    std::vector<Item> items;
    static void describe(base::TypeBuilder<PackageDescription>& type) {
        type.field("dependencies", &PackageDescription::dependencies);
        type.field("items", &PackageDescription::items);
    }
};

constexpr int atlasItem = 4;

}  // namespace

float BundlePatchInfo::getProgress() const {
    if (!_tasks) return 0;
    if (_tasks->empty()) return 1;
    float sum = 0;
    for (const auto& task : *_tasks) sum += task->progress();
    return sum / static_cast<float>(_tasks->size());
}

std::int64_t BundlePatchInfo::getDownloadedSize() const {
    std::int64_t size = 0;
    if (_tasks)
        for (const auto& task : *_tasks)
            size += static_cast<std::int64_t>(task->progress() * static_cast<float>(task->size()));
    return size;
}

std::int64_t BundlePatchInfo::getTotalSize() const {
    std::int64_t size = 0;
    if (_tasks)
        for (const auto& task : *_tasks) size += task->size();
    return size;
}

void UIPackageAnalyse::start(std::function<void(ovix::resource::BundleInfoList)> onDone) {
    _onDone = std::move(onDone);
    _queue.clear();
    _queued.clear();
    enqueue(loadingPackage);
    _collected = ovix::resource::ResourceManager::getStreamingFileList();
    next();
}

void UIPackageAnalyse::enqueue(std::string path) {
    if (_queued.insert(path).second) _queue.push_back(std::move(path));
}

void UIPackageAnalyse::next() {
    if (_queue.empty()) {
        if (const auto done = std::move(_onDone)) done({});
        return;
    }
    const std::string path = _queue.front();
    _queue.erase(_queue.begin());
    _collected.push_back(path);
    const auto self = shared_from_this();
    ovix::resource::ResourceManager::LoadAsset(path, [self](const ovix::resource::AssetPtr& handle) {
        try {
            if (const auto text = handle->GetObject().as<host::TextAsset>()) {
                const auto description = base::fromJson<PackageDescription>(text->text());
                for (const auto& dependency : description.dependencies)
                    self->enqueue("Assets/data/ui/" + dependency.name + "_gui.bytes");
                for (const auto& item : description.items)
                    if (item.type == atlasItem && GuiExt::Language::isCurrentLanguageFile(item.file))
                        self->_collected.push_back(item.file);
            }
        } catch (const std::exception&) {
            // A description that cannot be read adds nothing.
        }
        self->next();
    });
}

}  // namespace Game
