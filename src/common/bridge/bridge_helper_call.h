/*
 * Holds the operations that one module supplies to others, one `Slot` per operation, shared by all
 * code that includes the header because the members are static inline. A module assigns a callback
 * here; callers then invoke it through the const references and wrappers of `BridgeHelper`.
 * Assigning again replaces the earlier callback rather than adding one. Strings come in as
 * references, while maps and lists are shared pointers whose content both sides see.
 */
#pragma once

#include <cstdint>

#include "common/bridge/bridge_types.h"
#include "host/scene/scene_object.h"

namespace ovix {

/// The operations that the hot-update code plugs in. Callers reach them through BridgeHelper.
struct BridgeHelperCall {
    // The game as a whole.
    static inline bridge::Slot<void()> RestartGame{"ovix::BridgeHelperCall::RestartGame"};
    static inline bridge::Slot<void(bridge::Map param)> setAccountInfo{"ovix::BridgeHelperCall::setAccountInfo"};
    static inline bridge::Slot<void(bridge::Map param)> setHotfixData{"ovix::BridgeHelperCall::setHotfixData"};
    static inline bridge::Slot<void(bridge::Text eventType, bridge::Map param)> SendEvent{
        "ovix::BridgeHelperCall::SendEvent"};
    // Has the signature of `SendEvent`, but is a slot of its own. `type` picks the operation and
    // `param` carries its arguments, so a new operation needs no new slot, yet neither a misspelt
    // type nor a missing key is caught by the compiler.
    static inline bridge::Slot<void(bridge::Text type, bridge::Map param)> commonInterface{
        "ovix::BridgeHelperCall::commonInterface"};
    static inline bridge::Slot<void(bridge::Text msg)> NotifyGuide{"ovix::BridgeHelperCall::NotifyGuide"};
    static inline bridge::Slot<void(bridge::Text str, bridge::Text param)> NotifySDK{
        "ovix::BridgeHelperCall::NotifySDK"};
    static inline bridge::Slot<void(bridge::Text str, const base::Value& param)> NotifyEngine{
        "ovix::BridgeHelperCall::NotifyEngine"};
    static inline bridge::Slot<std::string(bridge::Text input)> sha1{"ovix::BridgeHelperCall::sha1"};

    // The platform.
    static inline bridge::Slot<std::string()> getSystemInfo{"ovix::BridgeHelperCall::getSystemInfo"};
    static inline bridge::Slot<std::string()> GetMemoryInfo{"ovix::BridgeHelperCall::GetMemoryInfo"};
    static inline bridge::Slot<bool()> isEditorPattern{"ovix::BridgeHelperCall::isEditorPattern"};
    // The memory report prints this beside the system memory in megabytes, so the callback should
    // return megabytes too. A 32-bit int counting bytes would end just under 2048 MB.
    static inline bridge::Slot<int()> GetUseMemory{"ovix::BridgeHelperCall::GetUseMemory"};
    static inline bridge::Slot<int()> GetPlatformIndex{"ovix::BridgeHelperCall::GetPlatformIndex"};
    // A flag is known only by its index, so the provider and the readers must keep the same order.
    // The pointer itself is null if the callback returns none.
    static inline bridge::Slot<bridge::ListOf<bool>()> GetGameDefine{"ovix::BridgeHelperCall::GetGameDefine"};
    // The result may be an empty box. `as<int>()` on that throws NullReferenceError, while
    // `tryAs<int>()` returns nothing, so the latter suits a parameter that may be absent.
    static inline bridge::Slot<base::Value(bridge::Text str, const base::Value& param)> GetPlatformParam{
        "ovix::BridgeHelperCall::GetPlatformParam"};

    // GM commands and debug switches.
    static inline bridge::Slot<void()> KillAllInBattle{"ovix::BridgeHelperCall::KillAllInBattle"};
    static inline bridge::Slot<void()> GMShowLog{"ovix::BridgeHelperCall::GMShowLog"};
    static inline bridge::Slot<void(bridge::Text cmd)> GMSendCMD{"ovix::BridgeHelperCall::GMSendCMD"};
    static inline bridge::Slot<void(bool isOn)> RunAI{"ovix::BridgeHelperCall::RunAI"};
    static inline bridge::Slot<void(bool isOn)> ShowBoxChanged{"ovix::BridgeHelperCall::ShowBoxChanged"};
    static inline bridge::Slot<void(bool isOn)> ShowDropBloodText{"ovix::BridgeHelperCall::ShowDropBloodText"};
    static inline bridge::Slot<void(bool isOn)> ShowBattleEffect{"ovix::BridgeHelperCall::ShowBattleEffect"};
    static inline bridge::Slot<void(bool isOn)> ShowMesh{"ovix::BridgeHelperCall::ShowMesh"};

    // Screen and camera.
    static inline bridge::Slot<void()> updateScreenSetData{"ovix::BridgeHelperCall::updateScreenSetData"};
    static inline bridge::Slot<void()> resetScreenSetData{"ovix::BridgeHelperCall::resetScreenSetData"};
    static inline bridge::Slot<void(int value)> SetQuality{"ovix::BridgeHelperCall::SetQuality"};
    static inline bridge::Slot<void(float scale)> setScreenScale{"ovix::BridgeHelperCall::setScreenScale"};
    static inline bridge::Slot<void(int cameraNum)> changeCameraEnabled{"ovix::BridgeHelperCall::changeCameraEnabled"};
    // Eight floats in a row: position x, y, z, then rotation x, y, z, then `fov` and `size`. The
    // compiler can't notice a swapped pair, so check the order at each call.
    static inline bridge::Slot<void(float posX, float posY, float posZ, float rotateX, float rotateY, float rotateZ,
                                    float fov, float size)>
        initMainCameraParam{"ovix::BridgeHelperCall::initMainCameraParam"};
    static inline bridge::Slot<void(bridge::Text op, host::Vec3 pos, host::Vec3 euler)> cameraOp{
        "ovix::BridgeHelperCall::cameraOp"};

    // Input.
    static inline bridge::Slot<void(float wheel)> onMouseWheel{"ovix::BridgeHelperCall::onMouseWheel"};
    static inline bridge::Slot<void(host::Vec2 deltaMove)> onMouseMove{"ovix::BridgeHelperCall::onMouseMove"};
    static inline bridge::Slot<void(int nSlot, int nKey)> addCmdKey{"ovix::BridgeHelperCall::addCmdKey"};
    static inline bridge::Slot<void(int nSlot, int nKey, bool isInWalk)> addMoveDegreeInFrame{
        "ovix::BridgeHelperCall::addMoveDegreeInFrame"};

    // Lobby and battle.
    static inline bridge::Slot<void(bridge::ListOf<int> actors)> SetLobbyActors{
        "ovix::BridgeHelperCall::SetLobbyActors"};
    // All three callbacks have the type `bridge::Action`, so only position tells them apart.
    // They're passed by value, so the provider may keep them until after this call has returned.
    static inline bridge::Slot<void(bridge::Action initCallback, bridge::Action loadUiCallback,
                                    bridge::Action overCallback)>
        enterLobby{"ovix::BridgeHelperCall::enterLobby"};
    static inline bridge::Slot<void(bridge::Map param1, bridge::Map param2, bridge::Map param3)> enterMainLineBattle{
        "ovix::BridgeHelperCall::enterMainLineBattle"};
    static inline bridge::Slot<void()> showFightUI{"ovix::BridgeHelperCall::showFightUI"};
    static inline bridge::Slot<void()> hideFightUI{"ovix::BridgeHelperCall::hideFightUI"};
    static inline bridge::Slot<void()> enterFight{"ovix::BridgeHelperCall::enterFight"};
    static inline bridge::Slot<void()> exitFight{"ovix::BridgeHelperCall::exitFight"};
    static inline bridge::Slot<void()> leaveBattleScene{"ovix::BridgeHelperCall::leaveBattleScene"};

    // The team.
    static inline bridge::Slot<void(std::uint32_t uiUserId, std::uint32_t uiCharaId)> changeRole{
        "ovix::BridgeHelperCall::changeRole"};
    static inline bridge::Slot<float(std::uint32_t uiUserId)> changeRoleCdTotalTime{
        "ovix::BridgeHelperCall::changeRoleCdTotalTime"};
    static inline bridge::Slot<float(std::uint32_t uiUserId)> changeRoleCdPercent{
        "ovix::BridgeHelperCall::changeRoleCdPercent"};
    static inline bridge::Slot<int(std::uint32_t uiUserId)> getCharacterPosType{
        "ovix::BridgeHelperCall::getCharacterPosType"};
    // The list is shared with whoever holds the pointer, so a caller that edits it may change data
    // that the provider kept; copy the vector before altering it.
    static inline bridge::Slot<bridge::ListOf<std::uint32_t>(std::uint32_t uiUserId)> getCharaTeamate{
        "ovix::BridgeHelperCall::getCharaTeamate"};
    static inline bridge::Slot<bool(std::uint32_t uiUserId, int cmdKey)> isSkillInCd{
        "ovix::BridgeHelperCall::isSkillInCd"};

    // Scene objects.
    static inline bridge::Slot<host::Ref<host::SceneObject>(bridge::Text str)> getSceneObject{
        "ovix::BridgeHelperCall::getSceneObject"};
    static inline bridge::Slot<void(host::Ref<host::SceneObject> go, bridge::Text action, bridge::Map param)>
        sceneObjectOp{"ovix::BridgeHelperCall::sceneObjectOp"};
    static inline bridge::Slot<void(host::Ref<host::SceneObject> obj)> resPoolDespawn{
        "ovix::BridgeHelperCall::resPoolDespawn"};
    static inline bridge::Slot<host::Ref<host::SceneObject>(std::uint32_t actorId)> resPoolSpawn{
        "ovix::BridgeHelperCall::resPoolSpawn"};
    // A slot takes exactly one signature, so spawning by three numbers needs a second slot beside
    // `resPoolSpawn`. A provider has to fill both for the two overloads of
    // `BridgeHelper::resPoolSpawn` to work.
    static inline bridge::Slot<host::Ref<host::SceneObject>(int pack, int grp, int res)> resPoolSpawn1{
        "ovix::BridgeHelperCall::resPoolSpawn1"};
    // A direct call must pass all six arguments, as the map has no default at this level.
    // `BridgeHelper::TweenOp` fills in an empty one, but a provider should still expect null from
    // a caller who passes it.
    static inline bridge::Slot<void(bridge::Text op, host::Ref<host::Transform> tf, host::Vec3 endValue, float duration,
                                    bridge::Action onComplete, bridge::Map param)>
        TweenOp{"ovix::BridgeHelperCall::TweenOp"};
};

}  // namespace ovix
