/*
 * Opens the shop at the saved progress by clearing the locked flag that each unlocked button's
 * BuyButton reads every frame; nothing here sets the flag back.
 */
#include "garage/ButtonSelection.h"

#include <algorithm>
#include <string>

#include "flow/PrefsKeys.h"
#include "garage/BuyButton.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace game {

void ButtonSelection::OnStart() {
    if (engine::Prefs::GetInt(keys::Level) == 0) engine::Prefs::SetInt(keys::Level, 1);
    const int level = engine::Prefs::GetInt(keys::Level);
    // The cap also follows the list size, so a Level of 12 with six buttons unlocks six, and a
    // negative Level unlocks none.
    const int unlocked = std::clamp(level, 0, std::min(9, static_cast<int>(buttons.size())));
    for (int i = 0; i < unlocked; ++i) {
        engine::Entity* button = buttons[i].get();
        if (auto* buy = button ? button->Get<BuyButton>() : nullptr) buy->locked = false;
    }
    engine::Log::Debug("Level" + std::to_string(level));
}

}  // namespace game
