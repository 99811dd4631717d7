#pragma once
#include <array>
#include <string_view>

#include "flow/PrefsKeys.h"

namespace app {

// Every saved key the game reads or writes under a fixed name, in the order match reports
// list them. Garage parts' own keys come from the parts' editor-set names and are not here.
inline constexpr std::array<std::string_view, 29> kSavedKeys = {
    game::keys::Level,          game::keys::LevelExp,          game::keys::LevelIndex,
    game::keys::Session,        game::keys::LevelUp,           game::keys::UnLimitedLevel,
    game::keys::TipScene,       game::keys::CollectCoin,       game::keys::Coin,
    game::keys::Key,            game::keys::FrontArmor,        game::keys::SideShield,
    game::keys::Gun,            game::keys::WheelShield,       game::keys::ActiveFrontPrice,
    game::keys::ActiveShieldPrice, game::keys::ActiveGunPrice, game::keys::ActiveWheelPrice,
    game::keys::Saw,            game::keys::Con,               game::keys::startedBuy,
    game::keys::BoughtEnergy,   game::keys::BoughtHealth,      game::keys::PlayTip,
    game::keys::LeftSideArmor,  game::keys::RightSideArmor,    game::keys::BehindArmor,
    game::keys::levelIndex,     game::keys::SkinIndex,
};

}  // namespace app
