#pragma once

#include <memory>
#include <string>

#include "base/ordered_map.h"
#include "base/value.h"
#include "common/bridge/bridge_types.h"
#include "host/math/color.h"
#include "host/math/geometry.h"
#include "host/physics/queries.h"
#include "host/scene/scene_object.h"
#include "resource/core/asset.h"

namespace host::gui {
class Component;
class Widget;
}  // namespace host::gui

namespace ILBridge {

/// The hot-update code's door to the loading phase, the frame-rate overlay and a few services of its own that code in
/// the client calls back through `IOtherAdapter`. Main thread.
class OtherHelper {
public:
    /// Creates the overlay once when asked to show it, and makes a tap on it toggle the GUI root.
    static void showIMFPS(bool showFps);
    static void setLoadingProgress(float fProg);
    static void hideLoadDialog() {}
    /// Ends the loading phase, removes "loadUI" and tells the hot-update code.
    static void notifyInitFinished();
    static void playCameraLens(const std::string& name);
    /// Opaque white for a text that is no colour.
    static host::Color TryParseHtmlString(const std::string& htmlString);
    /// Replaces every text of the GUI translation table that `langInfo` maps to a non-empty text.
    static void replaceUILanguage(const base::OrderedMap<std::string, std::string>& langInfo);

    /// The nearest hit over all layers and any distance; a miss gives an empty record with distance -1.
    static host::physics::RayHit Raycast(const host::Ray& r1);

    /// Keeps the handle for as long as the scene object lives.
    static void Attach(const host::Ref<host::SceneObject>& gameObject, ovix::resource::AssetPtr asset);

    static void setCommonCustomData(const std::string& strKey, base::Value objVle);
    /// Null when nothing is stored under the key.
    static base::Value getCommonCustomData(const std::string& strKey);

    /// For "ActorParam", what `getActorParam` gives for the actor id in `extData1`; else an empty map.
    static ovix::bridge::Map getBridgeData(const std::string& mainType, const std::string& subType,
                                           const base::Value& extData1, const base::Value& extData2);
    /// Copies what the hot-update code gives for the actor into `retData`, replacing equal keys.
    static void getActorParam(std::uint32_t uiActorId, const ovix::bridge::Map& retData);
    static void captureForMaskLayer(std::shared_ptr<host::gui::Widget> graphic,
                                    std::shared_ptr<host::gui::Component> node);

private:
    static base::ValueMap& customData();
};

}  // namespace ILBridge
