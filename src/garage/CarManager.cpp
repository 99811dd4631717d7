/*
 * Keeps the displayed car in step with the saved part levels by reading them again every frame, so
 * a purchase or removal appears without any message to this class. The garage controller's
 * checkPress flag decides whether renderers are touched as well as entities.
 */
#include "garage/CarManager.h"

#include <climits>

#include "flow/PrefsKeys.h"
#include "garage/PartRenderers.h"
#include "garage/UpgradeButtonEvent.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"

namespace game {

using engine::Entity;
using engine::Prefs;

engine::WorldUnique<CarManager> CarManager::instance;

void CarManager::OnStart() {
    // A duplicate returns before it registers itself or collects buttons, so the first instance
    // stays the one that Instance() gives out.
    if (CarManager* existing = instance.get(); existing && existing != this) {
        engine::Destroy(&entity());
        return;
    }
    instance = this;
    if (Entity* parent = _parentOfButton.get()) {
        // Appends to whatever the list already holds; a child without an image still takes an
        // entry, which keeps the later positions aligned with the child order.
        for (int i = 0; i < parent->childCount(); ++i) buttons.emplace_back(parent->child(i)->Get<engine::UiImage>());
    }
}

void CarManager::OnFrame() {
    Prefs::SetInt(keys::levelIndex, levelIndex);
    const UpgradeButtonEvent* garage = _buttonEvent.get();
    const bool renderersOn = garage && garage->checkPress;
    // The third argument is the level from which child 0 is shown too: front part 2 shows its
    // child and front part 1 does not, while wheels show it from level 1. INT_MAX in practice
    // means the child is left alone.
    ShowKind(frontArmors, Prefs::GetInt(keys::FrontArmor), 2, renderersOn);
    ShowKind(gun, Prefs::GetInt(keys::Gun), INT_MAX, renderersOn);
    ShowKind(wheels, Prefs::GetInt(keys::WheelShield), 1, renderersOn);
    ShowKind(sideArmors, Prefs::GetInt(keys::SideShield), INT_MAX, renderersOn);
}

// Levels beyond the list (an edited save) show nothing; entries of other levels are left as
// they are.
void CarManager::ShowKind(const std::vector<engine::Ref<Entity>>& parts, int level, int childFromLevel,
                          bool renderersOn) {
    if (level <= 0) {
        for (const engine::Ref<Entity>& part : parts) {
            if (Entity* e = part.get()) e->SetActive(false);
        }
        return;
    }
    if (level > static_cast<int>(parts.size())) return;
    Entity* installed = parts[level - 1].get();
    if (!installed) return;
    installed->SetActive(true);
    // During a drag the entity stays active but its renderers are left as they are, otherwise this
    // would undo the drag's hiding on the next frame.
    if (!renderersOn) return;
    PartRenderers::Set(installed, true);
    if (level >= childFromLevel) PartRenderers::SetChild(installed, 0, true);
}

void CarManager::Fields(engine::FieldVisitor& v) {
    v("wheels", wheels);
    v("gun", gun);
    v("sideArmors", sideArmors);
    v("buttons", buttons);
    v("frontArmors", frontArmors);
    v("_parentOfButton", _parentOfButton);
    v("levelIndex", levelIndex);
    v("_buttonEvent", _buttonEvent);
}

}  // namespace game
