#pragma once

#include <cstdint>

#include "common/bridge/bridge_types.h"
#include "host/scene/scene_object.h"

namespace ovix {

/// The operations that the hot-update code plugs in. Callers reach them through BridgeHelper.
struct BridgeHelperCall {
    // The game as a whole.
    static inline bridge::Slot<void()> RestartGame;
    static inline bridge::Slot<void(bridge::Map param)> setAccountInfo;
    static inline bridge::Slot<void(bridge::Map param)> setHotfixData;
    static inline bridge::Slot<void(bridge::Text eventType, bridge::Map param)> SendEvent;
    static inline bridge::Slot<void(bridge::Text type, bridge::Map param)> commonInterface;
    static inline bridge::Slot<void(bridge::Text msg)> NotifyGuide;
    static inline bridge::Slot<void(bridge::Text str, bridge::Text param)> NotifySDK;
    static inline bridge::Slot<void(bridge::Text str, const base::Value& param)> NotifyEngine;
    static inline bridge::Slot<std::string(bridge::Text input)> sha1;

    // The platform.
    static inline bridge::Slot<std::string()> getSystemInfo;
    static inline bridge::Slot<std::string()> GetMemoryInfo;
    static inline bridge::Slot<bool()> isEditorPattern;
    static inline bridge::Slot<int()> GetUseMemory;
    static inline bridge::Slot<int()> GetPlatformIndex;
    static inline bridge::Slot<bridge::ListOf<bool>()> GetGameDefine;
    static inline bridge::Slot<base::Value(bridge::Text str, const base::Value& param)> GetPlatformParam;

    // GM commands and debug switches.
    static inline bridge::Slot<void()> KillAllInBattle;
    static inline bridge::Slot<void()> GMShowLog;
    static inline bridge::Slot<void(bridge::Text cmd)> GMSendCMD;
    static inline bridge::Slot<void(bool isOn)> RunAI;
    static inline bridge::Slot<void(bool isOn)> ShowBoxChanged;
    static inline bridge::Slot<void(bool isOn)> ShowDropBloodText;
    static inline bridge::Slot<void(bool isOn)> ShowBattleEffect;
    static inline bridge::Slot<void(bool isOn)> ShowMesh;

    // Screen and camera.
    static inline bridge::Slot<void()> updateScreenSetData;
    static inline bridge::Slot<void()> resetScreenSetData;
    static inline bridge::Slot<void(int value)> SetQuality;
    static inline bridge::Slot<void(float scale)> setScreenScale;
    static inline bridge::Slot<void(int cameraNum)> changeCameraEnabled;
    static inline bridge::Slot<void(float posX, float posY, float posZ, float rotateX, float rotateY, float rotateZ,
                                    float fov, float size)>
        initMainCameraParam;
    static inline bridge::Slot<void(bridge::Text op, host::Vec3 pos, host::Vec3 euler)> cameraOp;

    // Input.
    static inline bridge::Slot<void(float wheel)> onMouseWheel;
    static inline bridge::Slot<void(host::Vec2 deltaMove)> onMouseMove;
    static inline bridge::Slot<void(int nSlot, int nKey)> addCmdKey;
    static inline bridge::Slot<void(int nSlot, int nKey, bool isInWalk)> addMoveDegreeInFrame;

    // Lobby and battle.
    static inline bridge::Slot<void(bridge::ListOf<int> actors)> SetLobbyActors;
    static inline bridge::Slot<void(bridge::Action initCallback, bridge::Action loadUiCallback,
                                    bridge::Action overCallback)>
        enterLobby;
    static inline bridge::Slot<void(bridge::Map param1, bridge::Map param2, bridge::Map param3)> enterMainLineBattle;
    static inline bridge::Slot<void()> showFightUI;
    static inline bridge::Slot<void()> hideFightUI;
    static inline bridge::Slot<void()> enterFight;
    static inline bridge::Slot<void()> exitFight;
    static inline bridge::Slot<void()> leaveBattleScene;

    // The team.
    static inline bridge::Slot<void(std::uint32_t uiUserId, std::uint32_t uiCharaId)> changeRole;
    static inline bridge::Slot<float(std::uint32_t uiUserId)> changeRoleCdTotalTime;
    static inline bridge::Slot<float(std::uint32_t uiUserId)> changeRoleCdPercent;
    static inline bridge::Slot<int(std::uint32_t uiUserId)> getCharacterPosType;
    static inline bridge::Slot<bridge::ListOf<std::uint32_t>(std::uint32_t uiUserId)> getCharaTeamate;
    static inline bridge::Slot<bool(std::uint32_t uiUserId, int cmdKey)> isSkillInCd;

    // Scene objects.
    static inline bridge::Slot<host::Ref<host::SceneObject>(bridge::Text str)> getSceneObject;
    static inline bridge::Slot<void(host::Ref<host::SceneObject> go, bridge::Text action, bridge::Map param)>
        sceneObjectOp;
    static inline bridge::Slot<void(host::Ref<host::SceneObject> obj)> resPoolDespawn;
    static inline bridge::Slot<host::Ref<host::SceneObject>(std::uint32_t actorId)> resPoolSpawn;
    static inline bridge::Slot<host::Ref<host::SceneObject>(int pack, int grp, int res)> resPoolSpawn1;
    static inline bridge::Slot<void(bridge::Text op, host::Ref<host::Transform> tf, host::Vec3 endValue, float duration,
                                    bridge::Action onComplete, bridge::Map param)>
        TweenOp;
};

}  // namespace ovix
