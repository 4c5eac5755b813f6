#pragma once

#include <vector>

#include "host/assets/asset.h"
#include "host/scene/behaviour.h"
#include "host/scene/scene_object.h"
#include "host/ui/toggle.h"

namespace ovix::extras {

/// Hands objects kept across scene loads to the remote scene-inspection server of development builds. Main thread.
struct RemoteDebugUtil {
    /// What will be handed over; nothing adds to it, since `AddDontDestroyOnLoadObject` keeps nothing.
    static std::vector<host::Ref<host::SceneObject>>& objList();

    static void AddDontDestroyOnLoadObject(const host::Ref<host::SceneObject>&) {}
    /// Hands every object of `objList` over, in order.
    static void LoadDontDestroyOnLoadObject();
};

/// Lives on the developer scene, across scene loads: it holds the version picker's controls and offers the log viewer.
class GameRecordPlayer : public host::Behaviour {
public:
    host::Ref<host::SceneObject> versionItems;
    host::Ref<host::SceneObject> battleLoader;      ///< Receives the downloaded tool.
    std::vector<host::Ref<host::ui::Toggle>> cdns;  ///< The toggles that choose the content address.
    host::Ref<host::TextAsset> record;
    std::string resVer;

    /// The live one, or none.
    static host::Ref<GameRecordPlayer>& me();

    static void describe(base::TypeBuilder<GameRecordPlayer>& type);

protected:
    void onCreate() override;

private:
    void onImmediateGui() override;
};

}  // namespace ovix::extras
