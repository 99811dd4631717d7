/*
 * Keeps the selection as an index in the preferences, which SelectedSkin reads afresh on each
 * call, and announces each accepted change through OnChange.
 */
#include "cosmetics/SkinManager.h"

#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"

namespace game {

engine::WorldUnique<SkinManager> SkinManager::instance;
engine::WorldLocal<GameEvent> SkinManager::OnChange;

void SkinManager::OnCreate() {
    // A duplicate returns before ChangeSkin, so it does not reset the selection.
    if (instance && instance.get() != this) {
        engine::Destroy(&entity());
        return;
    }
    instance = this;
    // Comes after instance is set, because the handlers this raises look the manager up through
    // Instance().
    ChangeSkin(0);
}

const SkinData* SkinManager::SelectedSkin() const {
    const int index = engine::Prefs::GetInt(keys::SkinIndex, 0);
    if (index < 0 || static_cast<size_t>(index) >= skins.size()) {
        engine::Log::Warning("SkinManager: \"SkinIndex\" " + std::to_string(index) + " names none of the " +
                             std::to_string(skins.size()) + " skins");
        return nullptr;
    }
    // Points into the vector, so resizing skins can invalidate it.
    return &skins[static_cast<size_t>(index)];
}

void SkinManager::ChangeSkin(int index) {
    if (index < 0 || static_cast<size_t>(index) >= skins.size()) {
        engine::Log::Warning("SkinManager: there is no skin " + std::to_string(index) + " among the " +
                             std::to_string(skins.size()) + "; the selection stays");
        return;
    }
    // Stored before the event, as handlers read the index back.
    engine::Prefs::SetInt(keys::SkinIndex, index);
    OnChange->Raise();
}

}  // namespace game
