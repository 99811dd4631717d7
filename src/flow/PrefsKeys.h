#pragma once
#include <string_view>

// The saved progress keys of the preferences store. Every script reads and writes them at
// the point of use; missing keys read as the default named at the call (0 unless stated).
// Saved values are not range-checked by the store: each reader copes with any 32-bit value.
namespace game::keys {

// The player's level: 1 through LevelManager::GetLevel, 0 where read directly.
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view LevelExp = "LevelExp";
inline constexpr std::string_view LevelIndex = "LevelIndex";
// Play counter; missing reads 1.
inline constexpr std::string_view Session = "Session";
// A level-up is pending only when this is exactly 1.
inline constexpr std::string_view LevelUp = "LevelUp";
// The arena layout of the next arena load: 0, 1 or 2.
inline constexpr std::string_view UnLimitedLevel = "UnLimitedLevel";
// 1 once the tutorial match has been finished.
inline constexpr std::string_view TipScene = "TipScene";
// Coins: the match currency.
inline constexpr std::string_view CollectCoin = "CollectCoin";
// The coin ledger's total, which the garage shows and spends as energy.
inline constexpr std::string_view Coin = "Coin";
// Written by the chest room, never read.
inline constexpr std::string_view Key = "Key";

inline constexpr std::string_view FrontArmor = "FrontArmor";
inline constexpr std::string_view SideShield = "SideShield";
inline constexpr std::string_view Gun = "Gun";
inline constexpr std::string_view WheelShield = "WheelShield";
inline constexpr std::string_view ActiveFrontPrice = "ActiveFrontPrice";
inline constexpr std::string_view ActiveShieldPrice = "ActiveShieldPrice";
inline constexpr std::string_view ActiveGunPrice = "ActiveGunPrice";
inline constexpr std::string_view ActiveWheelPrice = "ActiveWheelPrice";
inline constexpr std::string_view Saw = "Saw";
inline constexpr std::string_view Con = "Con";
inline constexpr std::string_view startedBuy = "startedBuy";
inline constexpr std::string_view BoughtEnergy = "BoughtEnergy";
// Health purchases, 0 to 7 in play.
inline constexpr std::string_view BoughtHealth = "BoughtHealth";
inline constexpr std::string_view PlayTip = "PlayTip";
inline constexpr std::string_view LeftSideArmor = "LeftSideArmor";
inline constexpr std::string_view RightSideArmor = "RightSideArmor";
inline constexpr std::string_view BehindArmor = "BehindArmor";
// Lower-case l: the garage car's copy of its level index, never read.
inline constexpr std::string_view levelIndex = "levelIndex";
inline constexpr std::string_view SkinIndex = "SkinIndex";

}  // namespace game::keys
