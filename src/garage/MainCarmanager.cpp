/*
 * Builds the arena car once from the saved levels, with no later updates, so a level changed
 * afterwards has no effect on this car.
 */
#include "garage/MainCarmanager.h"

#include "flow/PrefsKeys.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

void MainCarmanager::OnStart() {
    Assemble(frontArmors, Prefs::GetInt(keys::FrontArmor));
    Assemble(wheels, Prefs::GetInt(keys::WheelShield));
    Assemble(sideArmors, Prefs::GetInt(keys::SideShield));
    // Only the gun's result is kept, because the range entity must match whether a gun really
    // appeared.
    const bool armed = Assemble(Gun, Prefs::GetInt(keys::Gun));
    if (Entity* range = _range.get()) range->SetActive(armed);
}

// A level beyond the list (an edited save) installs nothing of that kind.
bool MainCarmanager::Assemble(const std::vector<engine::Ref<Entity>>& parts, int level) {
    if (level <= 0 || level > static_cast<int>(parts.size())) {
        if (!parts.empty()) {
            if (Entity* first = parts.front().get()) first->SetActive(false);
        }
        return false;
    }
    Entity* part = parts[level - 1].get();
    if (part) part->SetActive(true);
    // An empty entry in the list reports false even for a valid level, which keeps the range off
    // when there is no gun to show.
    return part != nullptr;
}

}  // namespace game
