/*
 * Passes listed scene objects to the inspection server, and keeps a developer object alive that
 * opens the log viewer from a button.
 */
#include "extras/debug/remote_debug_util.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/developer_tools.h"
#include "host/ui/immediate_gui.h"

namespace ovix::extras {

std::vector<host::Ref<host::SceneObject>>& RemoteDebugUtil::objList() {
    static base::Immortal<std::vector<host::Ref<host::SceneObject>>> list;
    return *list;
}

void RemoteDebugUtil::LoadDontDestroyOnLoadObject() {
    for (const auto& object : objList()) host::inspectionServer().addKeptObject(object);
}

// Returns a reference so that `onCreate` can assign through it; the last player created is the one
// held.
host::Ref<GameRecordPlayer>& GameRecordPlayer::me() {
    static base::Immortal<host::Ref<GameRecordPlayer>> player;
    return *player;
}

void GameRecordPlayer::onCreate() {
    me() = this;
    sceneObject().keepAcrossScenes();
}

void GameRecordPlayer::onImmediateGui() {
    // The button is drawn while the viewer is hidden, so it does not overlap the open viewer.
    if (!host::logViewer().isHidden()) return;
    if (host::gui::button({10, 10, 100, 30}, "Reporter")) host::logViewer().show();
}

void GameRecordPlayer::describe(base::TypeBuilder<GameRecordPlayer>& type) {
    // `resVer` is not registered, so it does not come from the scene's data.
    type.extends<host::Behaviour>();
    type.field("versionItems", &GameRecordPlayer::versionItems);
    type.field("battleLoader", &GameRecordPlayer::battleLoader);
    type.field("cdns", &GameRecordPlayer::cdns);
    type.field("record", &GameRecordPlayer::record);
}

}  // namespace ovix::extras
