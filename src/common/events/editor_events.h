/*
 * Holds the event names as plain text constants, each made of "Editor." and the member's own name.
 * `EventDispatcherT` finds handlers by that text and does nothing when there are none, so a name
 * changed on one side only loses its event without an error.
 */
#pragma once

namespace ovix::SceneEditor {

/// The names of the events that the scene editor and the game exchange. The client itself dispatches none of them.
struct EditorEvents {
    // A literal lives as long as the program, so the `string_view` parameters of the dispatchers
    // can take these constants directly.
    static constexpr const char* onSceneObjectDestory = "Editor.onSceneObjectDestory";
    static constexpr const char* onSceneObjectStart = "Editor.onSceneObjectStart";
    // The prefix is only part of the text. A handler that wants this event and the next one has to
    // be registered under both names.
    static constexpr const char* onClearSceneTempObject = "Editor.onClearSceneTempObject";
    static constexpr const char* onRestoreSceneTempObject = "Editor.onRestoreSceneTempObject";
    static constexpr const char* onReloadConfig = "Editor.onReloadConfig";
    static constexpr const char* onReopenScene = "Editor.onReopenScene";
    static constexpr const char* onLookAtObject = "Editor.onLookAtObject";
    static constexpr const char* onInitialPoint = "Editor.onInitialPoint";
    static constexpr const char* onInitLevelState = "Editor.onInitLevelState";
    static constexpr const char* onLevelState = "Editor.onLevelState";
    static constexpr const char* onSplinePoint = "Editor.onSplinePoint";
    static constexpr const char* onChangedColor = "Editor.onChangedColor";
    static constexpr const char* onSaveActionAttrEditorData = "Editor.onSaveActionAttrEditorData";
    static constexpr const char* onSaveActionEditorData = "Editor.onSaveActionEditorData";
    static constexpr const char* onRemoveBulletGenerateId = "Editor.onRemoveBulletGenerateId";
    static constexpr const char* onActionEditorSetBulletMainId = "Editor.onActionEditorSetBulletMainId";
    // Dispatching returns nothing, so even a name that reads like a query gives its sender no
    // return value. An answer has to travel another way.
    static constexpr const char* findLevelItemCfgNpc = "Editor.findLevelItemCfgNpc";
    static constexpr const char* onGameEnvInitNotify = "Editor.onGameEnvInitNotify";
    static constexpr const char* onSaveActorOrCameraTemplete = "Editor.onSaveActorOrCameraTemplete";
    static constexpr const char* onStartActorEditorGame = "Editor.onStartActorEditorGame";
    static constexpr const char* getLevelItemData = "Editor.getLevelItemData";
    static constexpr const char* getStoryMgr = "Editor.getStoryMgr";
    // The capital after the dot is part of the text, unlike in "Editor.getLevelItemData", so the
    // spelling has to be taken over as it stands.
    static constexpr const char* GetLevelItemCfgList = "Editor.GetLevelItemCfgList";
    static constexpr const char* GetInteractionItem_Relevance = "Editor.GetInteractionItem_Relevance";
    static constexpr const char* CheckItemID = "Editor.CheckItemID";
    static constexpr const char* getLevelCtrlData = "Editor.getLevelCtrlData";
    static constexpr const char* getSubSceneData = "Editor.getSubSceneData";
    static constexpr const char* setEnableEnemyLevel = "Editor.setEnableEnemyLevel";
    static constexpr const char* getLevelE_PosItemByLst = "Editor.getLevelE_PosItemByLst";
    static constexpr const char* GetGroupCfg = "Editor.GetGroupCfg";
};

}  // namespace ovix::SceneEditor
