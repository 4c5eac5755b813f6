/*
 * Gives callers one place for calling across modules. The first half binds const references to the
 * slots of `BridgeHelperCall`, so a caller can call or test an operation but can't assign it;
 * plain functions stand in where a reference can't express overloads or a default argument. The
 * second half owns slots of its own, which are open to assignment and call alike. Slots queue
 * nothing, and an unset one throws, so a slot has to be filled before its first use or tested with
 * `if (slot)`.
 */
#pragma once

#include "common/bridge/bridge_helper_call.h"

namespace ovix {

/// Where the modules of the hot-update code call each other. Main thread.
struct BridgeHelper {
    // A forwarder is a read-only view of its slot: `BridgeHelper::RunAI(true)` calls whatever that holds at the time.
    static constexpr const auto& RestartGame = BridgeHelperCall::RestartGame;
    // The reference is needed because a `Slot` can't be copied. Its const rules out `operator=`,
    // while `operator()`, `operator bool` and `name()` still work, so a setter has to go through
    // `BridgeHelperCall`.
    static constexpr const auto& setAccountInfo = BridgeHelperCall::setAccountInfo;
    static constexpr const auto& setHotfixData = BridgeHelperCall::setHotfixData;
    static constexpr const auto& SendEvent = BridgeHelperCall::SendEvent;
    static constexpr const auto& commonInterface = BridgeHelperCall::commonInterface;
    static constexpr const auto& NotifyGuide = BridgeHelperCall::NotifyGuide;
    static constexpr const auto& NotifySDK = BridgeHelperCall::NotifySDK;
    static constexpr const auto& NotifyEngine = BridgeHelperCall::NotifyEngine;
    static constexpr const auto& sha1 = BridgeHelperCall::sha1;
    static constexpr const auto& getSystemInfo = BridgeHelperCall::getSystemInfo;
    // Not the same as `MemoryCounter::GetMemoryInfo` below: this one runs whatever callback was
    // plugged in, the nested one formats the report itself.
    static constexpr const auto& GetMemoryInfo = BridgeHelperCall::GetMemoryInfo;
    static constexpr const auto& isEditorPattern = BridgeHelperCall::isEditorPattern;
    static constexpr const auto& GetUseMemory = BridgeHelperCall::GetUseMemory;
    static constexpr const auto& GetPlatformIndex = BridgeHelperCall::GetPlatformIndex;
    static constexpr const auto& GetGameDefine = BridgeHelperCall::GetGameDefine;
    static constexpr const auto& GetPlatformParam = BridgeHelperCall::GetPlatformParam;
    static constexpr const auto& KillAllInBattle = BridgeHelperCall::KillAllInBattle;
    static constexpr const auto& GMShowLog = BridgeHelperCall::GMShowLog;
    static constexpr const auto& GMSendCMD = BridgeHelperCall::GMSendCMD;
    static constexpr const auto& RunAI = BridgeHelperCall::RunAI;
    static constexpr const auto& ShowBoxChanged = BridgeHelperCall::ShowBoxChanged;
    static constexpr const auto& ShowDropBloodText = BridgeHelperCall::ShowDropBloodText;
    static constexpr const auto& ShowBattleEffect = BridgeHelperCall::ShowBattleEffect;
    static constexpr const auto& ShowMesh = BridgeHelperCall::ShowMesh;
    static constexpr const auto& updateScreenSetData = BridgeHelperCall::updateScreenSetData;
    static constexpr const auto& resetScreenSetData = BridgeHelperCall::resetScreenSetData;
    static constexpr const auto& SetQuality = BridgeHelperCall::SetQuality;
    static constexpr const auto& setScreenScale = BridgeHelperCall::setScreenScale;
    static constexpr const auto& changeCameraEnabled = BridgeHelperCall::changeCameraEnabled;
    static constexpr const auto& initMainCameraParam = BridgeHelperCall::initMainCameraParam;
    static constexpr const auto& cameraOp = BridgeHelperCall::cameraOp;
    static constexpr const auto& onMouseWheel = BridgeHelperCall::onMouseWheel;
    static constexpr const auto& onMouseMove = BridgeHelperCall::onMouseMove;
    static constexpr const auto& addCmdKey = BridgeHelperCall::addCmdKey;
    static constexpr const auto& addMoveDegreeInFrame = BridgeHelperCall::addMoveDegreeInFrame;
    static constexpr const auto& SetLobbyActors = BridgeHelperCall::SetLobbyActors;
    static constexpr const auto& enterLobby = BridgeHelperCall::enterLobby;
    static constexpr const auto& enterMainLineBattle = BridgeHelperCall::enterMainLineBattle;
    static constexpr const auto& showFightUI = BridgeHelperCall::showFightUI;
    static constexpr const auto& hideFightUI = BridgeHelperCall::hideFightUI;
    static constexpr const auto& enterFight = BridgeHelperCall::enterFight;
    static constexpr const auto& exitFight = BridgeHelperCall::exitFight;
    static constexpr const auto& leaveBattleScene = BridgeHelperCall::leaveBattleScene;
    static constexpr const auto& changeRole = BridgeHelperCall::changeRole;
    static constexpr const auto& changeRoleCdTotalTime = BridgeHelperCall::changeRoleCdTotalTime;
    static constexpr const auto& changeRoleCdPercent = BridgeHelperCall::changeRoleCdPercent;
    static constexpr const auto& getCharacterPosType = BridgeHelperCall::getCharacterPosType;
    static constexpr const auto& getCharaTeamate = BridgeHelperCall::getCharaTeamate;
    static constexpr const auto& isSkillInCd = BridgeHelperCall::isSkillInCd;
    static constexpr const auto& getSceneObject = BridgeHelperCall::getSceneObject;
    static constexpr const auto& sceneObjectOp = BridgeHelperCall::sceneObjectOp;
    static constexpr const auto& resPoolDespawn = BridgeHelperCall::resPoolDespawn;

    // A slot has one signature and a reference one target, so the two ways to spawn need real
    // functions. `resPoolSpawn(7u)` ends in the slot `resPoolSpawn`, while `resPoolSpawn(1, 2, 3)`
    // takes the overload below.
    static host::Ref<host::SceneObject> resPoolSpawn(std::uint32_t actorId) {
        return BridgeHelperCall::resPoolSpawn(actorId);
    }
    // This form has its own slot, `resPoolSpawn1`. Filling only `resPoolSpawn` leaves it empty,
    // and a call then throws with the name of `resPoolSpawn1`.
    static host::Ref<host::SceneObject> resPoolSpawn(int pack, int grp, int res) {
        return BridgeHelperCall::resPoolSpawn1(pack, grp, res);
    }

    // A function type can't hold a default argument, hence the wrapper. The default is evaluated
    // anew at each call that omits `param`, so the callee gets a fresh empty map that it may keep
    // or fill without affecting a later tween. A null pointer passed explicitly isn't replaced and
    // reaches the callback.
    static void TweenOp(bridge::Text op, host::Ref<host::Transform> tf, host::Vec3 endValue, float duration,
                        bridge::Action onComplete, bridge::Map param = std::make_shared<base::ValueMap>()) {
        BridgeHelperCall::TweenOp(op, std::move(tf), endValue, duration, std::move(onComplete), std::move(param));
    }

    /// Writes the memory report of the debug overlays.
    struct MemoryCounter {
        float interval = 1;
        std::string memoryInfo;  ///< The last report.

        /// Three lines, in megabytes. Needs `GetUseMemory`.
        std::string GetMemoryInfo();
    };

    // The resident client never touches the slots from here on.
    static inline std::shared_ptr<MemoryCounter> memoryCounter;

    // The loading screen, the battle screen and the pause screen.
    static inline bridge::Slot<void(bridge::Map)> enterLoading{"ovix::BridgeHelper::enterLoading"};
    static inline bridge::Slot<void(float)> updateProgress{"ovix::BridgeHelper::updateProgress"};
    static inline bridge::Slot<void()> exitLoading{"ovix::BridgeHelper::exitLoading"};
    static inline bridge::Slot<void()> enterFightUI{"ovix::BridgeHelper::enterFightUI"};
    static inline bridge::Slot<void()> exitFightUI{"ovix::BridgeHelper::exitFightUI"};
    // The map is shared, not copied: what the caller changes after the call shows in a map that
    // the receiver kept.
    static inline bridge::Slot<void(bridge::Map)> enterPauseUI{"ovix::BridgeHelper::enterPauseUI"};
    static inline bridge::Slot<void()> exitPauseUI{"ovix::BridgeHelper::exitPauseUI"};

    // News of the battle.
    static inline bridge::Slot<void(bridge::Map)> notifyFightResult{"ovix::BridgeHelper::notifyFightResult"};
    // The signature doesn't name the two flags, so swapped ones still compile. Setter and caller
    // must agree on their order.
    static inline bridge::Slot<void(bool, bool, bridge::ListOf<int>)> notifyGoState{
        "ovix::BridgeHelper::notifyGoState"};
    // The map holds boxed values, and unboxing never converts numbers: a value stored as the int 5
    // gives nothing for `tryAs<float>()` and makes `as<float>()` throw. Sender and receiver must
    // therefore agree on the exact type behind each key, here and in the other notifications that
    // carry a `bridge::Map`.
    static inline bridge::Slot<void(std::uint32_t, bridge::Map)> notifyCharaAttrChanged{
        "ovix::BridgeHelper::notifyCharaAttrChanged"};
    static inline bridge::Slot<void(std::uint32_t, bridge::Map)> notifyCharaSpChanged{
        "ovix::BridgeHelper::notifyCharaSpChanged"};
    static inline bridge::Slot<void(std::uint32_t, bridge::Map)> notifyCharaSp2Changed{
        "ovix::BridgeHelper::notifyCharaSp2Changed"};
    static inline bridge::Slot<void(std::uint32_t, bridge::Map)> notifyCharaHpChanged{
        "ovix::BridgeHelper::notifyCharaHpChanged"};
    static inline bridge::Slot<void(std::uint32_t, bridge::Map)> notifyEnemyAttrChanged{
        "ovix::BridgeHelper::notifyEnemyAttrChanged"};
    static inline bridge::Slot<void(std::uint32_t, bridge::Map)> notifyElementMarkChanged{
        "ovix::BridgeHelper::notifyElementMarkChanged"};
    static inline bridge::Slot<void(std::uint32_t, bridge::Map)> notifyHitCharacter{
        "ovix::BridgeHelper::notifyHitCharacter"};
    static inline bridge::Slot<void(std::uint32_t, bridge::Map)> notifyLevelMap{"ovix::BridgeHelper::notifyLevelMap"};
    static inline bridge::Slot<void(std::uint32_t)> notifyChangedMainRole{"ovix::BridgeHelper::notifyChangedMainRole"};
    static inline bridge::Slot<void(std::uint32_t)> notifyComboCount{"ovix::BridgeHelper::notifyComboCount"};
    static inline bridge::Slot<void(std::uint32_t, std::uint32_t)> notifySkyGroundChanged{
        "ovix::BridgeHelper::notifySkyGroundChanged"};
    // The values are plain floats here, so the receiver needs no unboxing. `MapOf<float>` and
    // `bridge::Map` are unrelated pointer types; one can't be passed for the other.
    static inline bridge::Slot<void(std::uint32_t, bridge::MapOf<float>)> notifyCharacterCdChanged{
        "ovix::BridgeHelper::notifyCharacterCdChanged"};
    // Elements are boxed, so one list may mix types, and an element may be empty. The receiver has
    // to check each with `tryAs` before it relies on a type.
    static inline bridge::Slot<void(std::uint32_t, bridge::ListOf<base::Value>)> notifyCharacterBufferChanged{
        "ovix::BridgeHelper::notifyCharacterBufferChanged"};
    static inline bridge::Slot<void(std::uint32_t, bridge::ListOf<base::Value>)> notifySkillEvent{
        "ovix::BridgeHelper::notifySkillEvent"};
    static inline bridge::Slot<void(std::uint32_t, bridge::MapOf<std::uint32_t>)> notifyCharacterElementChanged{
        "ovix::BridgeHelper::notifyCharacterElementChanged"};
    static inline bridge::Slot<void(std::uint32_t, host::Vec3)> notifyCharacterPosChanged{
        "ovix::BridgeHelper::notifyCharacterPosChanged"};
    // The text arrives as a reference. When the caller passes a literal, the string is a temporary
    // that dies at the end of the calling statement, so a callback that needs it later must copy
    // it.
    static inline bridge::Slot<void(bridge::Text, bridge::Map)> notifyFightEvent{
        "ovix::BridgeHelper::notifyFightEvent"};
    static inline bridge::Slot<void(bridge::Text, bridge::ListOf<int>)> notifyScreenEffectEvent{
        "ovix::BridgeHelper::notifyScreenEffectEvent"};

    // Messages between modules.
    static inline bridge::Slot<void(bridge::Text)> sendGmCmd{"ovix::BridgeHelper::sendGmCmd"};
    static inline bridge::Slot<void(bridge::Text, bridge::Text)> SDKCallback{"ovix::BridgeHelper::SDKCallback"};
    // The const reference to a `Value` lets callers pass plain arguments: `notifyHotfix("x", 3)`
    // boxes 3 as an int for the length of the call, and `nullptr` arrives as an empty box.
    static inline bridge::Slot<void(bridge::Text, const base::Value&)> notifyHotfix{"ovix::BridgeHelper::notifyHotfix"};
    static inline bridge::Slot<void(bridge::Map)> notifyHotfix_UI{"ovix::BridgeHelper::notifyHotfix_UI"};
};

}  // namespace ovix
