#pragma once

namespace ovix::common {

/// The game's scene layers, and masks of them for cameras and physics queries.
struct LayerDefine {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int OneWayPlatform = 6;
    static constexpr int Platform = 7;
    static constexpr int ShadowGround = 8;
    static constexpr int Ground = 9;
    static constexpr int Wall = 10;
    static constexpr int Effect = 11;
    static constexpr int NPC = 12;
    static constexpr int CharacterShowBox = 13;
    static constexpr int SceneItem = 14;
    static constexpr int UIModel = 15;
    static constexpr int BattleTop = 16;
    static constexpr int MiniMap = 17;
    static constexpr int MiniMapGroundShape = 18;
    static constexpr int SmallObject = 19;
    static constexpr int DynamicObj = 20;
    static constexpr int Player1 = 22;
    static constexpr int Player2 = 23;
    static constexpr int Monster1 = 24;
    static constexpr int Monster2 = 25;
    static constexpr int EliteMonster = 26;
    static constexpr int IgnoreCreature = 27;
    static constexpr int Boss = 28;
    static constexpr int BossComp = 29;
    static constexpr int Reserved1 = 30;
    static constexpr int Reserved2 = 31;

    static constexpr int OneWayPlatform_Mask = 1 << OneWayPlatform;
    static constexpr int Platform_Mask = 1 << Platform;
    static constexpr int Ground_Mask = 1 << Ground;
    static constexpr int Wall_Mask = 1 << Wall;
    static constexpr int Effect_Mask = 1 << Effect;
    static constexpr int NPC_Mask = 1 << NPC;
    static constexpr int CharacterShowBox_Mask = 1 << CharacterShowBox;
    static constexpr int SceneItem_Mask = 1 << SceneItem;
    static constexpr int UIModel_Mask = 1 << UIModel;
    static constexpr int BattleTop_Mask = 1 << BattleTop;
    static constexpr int MiniMap_Mask = 1 << MiniMap;
    static constexpr int AllMiniMap_Mask = MiniMap_Mask | 1 << MiniMapGroundShape;
    static constexpr int SmallObject_Mask = 1 << SmallObject;
    static constexpr int DynamicObj_Mask = 1 << DynamicObj;
    static constexpr int Player1_Mask = 1 << Player1;
    static constexpr int Player2_Mask = 1 << Player2;
    static constexpr int Monster1_Mask = 1 << Monster1;
    static constexpr int Monster2_Mask = 1 << Monster2;
    static constexpr int EliteMonster_Mask = 1 << EliteMonster;
    static constexpr int Boss_Mask = 1 << Boss;
    static constexpr int BossComp_Mask = 1 << BossComp;
};

/// The game has no scene tags yet.
struct TagsDefine {};

}  // namespace ovix::common
