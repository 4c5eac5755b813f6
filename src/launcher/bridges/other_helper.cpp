/*
 * Carries out small services for the hot-update code, partly on the host's GUI, scene and physics,
 * and partly by calling back into that code through `IOtherAdapter`. The state kept here is one
 * process-wide map of custom values, which the setter and the getter share. The actor data takes a
 * round trip: `getBridgeData` makes a map, and `getActorParam` fills it from what the hot-update
 * code returns.
 */
#include "launcher/bridges/other_helper.h"

#include "common/bridge/game_callbacks.h"
#include "extras/debug/frame_rate_overlay.h"
#include "host/gui/root.h"
#include "host/gui/soft_keyboard.h"
#include "host/scene/scene_object.h"
#include "launcher/patch/game_loading.h"
#include "resource/tools/asset_handle.h"

namespace ILBridge {
namespace {

void toggleRoot() {
    host::gui::Root& root = host::gui::Root::inst();
    root.setVisible(!root.visible());
}

}  // namespace

// Made at the first call, so it is ready however early a value is stored.
base::ValueMap& OtherHelper::customData() {
    static base::ValueMap data;
    return data;
}

void OtherHelper::showIMFPS(bool showFps) {
    // An overlay that already exists is used again, so repeated calls add no second one.
    if (showFps && !IMFPS::instance) {
        const host::Ref<host::SceneObject> object = host::SceneObject::create("fps");
        object->addComponent<IMFPS>();
        object->keepAcrossScenes();
    }
    // Tested again because the overlay may have been there before or may come from the block
    // above. The handler is a plain function without captures, so it holds nothing that could die
    // before the overlay.
    if (IMFPS::instance) IMFPS::instance->onClick = toggleRoot;
}

void OtherHelper::replaceUILanguage(const base::OrderedMap<std::string, std::string>& langInfo) {
    std::optional<host::gui::TranslationTable>& table = host::gui::translations();
    // There may be no translation table at all, and then there is nothing to replace.
    if (!table) return;
    for (auto& [package, items] : *table) {
        for (auto& [key, text] : items) {
            // The lookup goes by the present text and not by its key. With "Yes" mapped to "Oui",
            // each entry that reads "Yes" becomes "Oui" in every package, and a later call has to
            // map "Oui" to change it again.
            const std::string* replacement = langInfo.find(text);
            if (replacement && !replacement->empty()) text = *replacement;
        }
    }
}

void OtherHelper::setLoadingProgress(float fProg) { Game::GameLoading::setProgress(fProg); }

void OtherHelper::notifyInitFinished() {
    Game::GameLoading::notifyInitFinsihed();
    // Removed before the hot-update code is told, so its callback already runs without the loading
    // screen. A scene that has no such object is accepted.
    if (const host::Ref<host::SceneObject> loadUI = host::SceneObject::find("loadUI")) host::destroyImmediately(loadUI);
    HotBridge::IOtherAdapter::notifyInitFinished();
}

void OtherHelper::playCameraLens(const std::string& name) { HotBridge::IOtherAdapter::playCameraLens(name); }

host::Color OtherHelper::TryParseHtmlString(const std::string& htmlString) {
    return host::Color::parseHtml(htmlString).value_or(host::Color{1, 1, 1, 1});
}

host::physics::RayHit OtherHelper::Raycast(const host::Ray& r1) {
    if (std::optional<host::physics::RayHit> hit = host::physics::castRay(r1)) return *hit;
    return {.distance = -1};
}

void OtherHelper::Attach(const host::Ref<host::SceneObject>& gameObject, ovix::resource::AssetPtr asset) {
    ovix::resource::AssetHandle::Attach(gameObject, std::move(asset), 0);
}

void OtherHelper::setCommonCustomData(const std::string& strKey, base::Value objVle) {
    customData()[strKey] = std::move(objVle);
}

base::Value OtherHelper::getCommonCustomData(const std::string& strKey) {
    // `find` adds no entry for an unknown key, as `operator[]` would.
    const base::Value* value = customData().find(strKey);
    return value ? *value : base::Value();
}

ovix::bridge::Map OtherHelper::getBridgeData(const std::string& mainType, const std::string&,
                                             const base::Value& extData1, const base::Value&) {
    // A new map for each call and never null, so the caller may change it and `getActorParam` can
    // write into it. `extData1` is read as a number for "ActorParam" alone.
    auto data = std::make_shared<base::ValueMap>();
    if (mainType == "ActorParam") getActorParam(extData1.as<std::uint32_t>(), data);
    return data;
}

void OtherHelper::getActorParam(std::uint32_t uiActorId, const ovix::bridge::Map& retData) {
    const ovix::bridge::Map given = HotBridge::IOtherAdapter::getActorParam(uiActorId);
    if (!given) return;
    // `retData` must not be null once there is something to copy. If it holds a=1 and b=2 and the
    // actor gives b=3, it ends with a=1 and b=3.
    for (const auto& [key, value] : *given) (*retData)[key] = value;
}

void OtherHelper::captureForMaskLayer(std::shared_ptr<host::gui::Widget> graphic,
                                      std::shared_ptr<host::gui::Component> node) {
    HotBridge::IOtherAdapter::captureForMaskLayer(std::move(graphic), std::move(node));
}

}  // namespace ILBridge
