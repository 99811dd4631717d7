/*
 * Keeps the match HUD's texts in step with the saved progress and the coin ledger. Activation
 * subscribes UpdateCoinText to the ledger's event, fills the texts once and reports the level
 * start. From then on the event redraws the coins, while OnFrame only waits for the first touch
 * during play. Deactivation and destruction both go through Unsubscribe, which does nothing when
 * coinSubscription_ is 0.
 */
#include "ui/HUDPanel.h"

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "flow/CoinManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/services/Prefs.h"

namespace game {

// coinSubscription_ is not copied and keeps its default 0: with the id copied, the copy's
// Unsubscribe would end the original's subscription.
HUDPanel::HUDPanel(const HUDPanel& other)
    : engine::Script(other),
      coinText(other.coinText),
      currentLevelText(other.currentLevelText),
      nextLevelText(other.nextLevelText),
      tip(other.tip),
      hideTip(other.hideTip) {}

void HUDPanel::OnActivate() {
    // The handler holds a Ref, not this: should a world ever end without deactivating the
    // HUD, a stale handler finds nothing instead of a freed script.
    engine::Ref<HUDPanel> self(this);
    // Drops a subscription still held, since overwriting its id below would leave a handler that
    // can no longer be removed.
    Unsubscribe();
    coinSubscription_ = CoinManager::UpdateCoinText->Subscribe([self] {
        if (HUDPanel* hud = self.get()) hud->UpdateCoinText();
    });
    // The event only tells of later changes, so the present total is drawn here.
    UpdateCoinText();

    GameManager* manager = GameManager::Instance();
    LevelManager* levels = manager ? manager->levelManager.get() : nullptr;
    if (levels) {
        int level = levels->GetLevel();
        if (currentLevelText) currentLevelText->text = std::to_string(level);
        if (nextLevelText) nextLevelText->text = std::to_string(SaturatingAdd(level, 1));
    } else {
        engine::Log::Warning("HUDPanel: no level manager; the level texts are left as they are");
    }

    int reported = engine::Prefs::GetInt(keys::Level, 0);
    engine::Analytics::LevelEvent(engine::LevelEventType::Start, reported);
    // Written in place: from level 100 on, the joined line outgrows a string's own room.
    constexpr std::string_view kStarted = "Level Started";
    // An int takes at most 11 characters, as in -2147483648, so 12 is enough for to_chars to
    // succeed.
    char line[kStarted.size() + 12];
    kStarted.copy(line, kStarted.size());
    const char* end = std::to_chars(line + kStarted.size(), std::end(line), reported).ptr;
    engine::Log::Info(std::string_view(line, static_cast<size_t>(end - line)));

    if (manager) manager->SortKillCount(false);
}

void HUDPanel::OnFrame() {
    if (hideTip) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->CheckState(GameState::Play) || !engine::Input::GetMouseButton(0)) return;
    // Not cleared again in this class, so the touch is looked for until it comes once; a copy made
    // afterwards inherits it.
    hideTip = true;
    if (engine::Entity* shown = tip.get()) shown->SetActive(false);
}

void HUDPanel::OnDeactivate() { Unsubscribe(); }

void HUDPanel::OnDestroy() { Unsubscribe(); }

void HUDPanel::UpdateCoinText() {
    GameManager* manager = GameManager::Instance();
    CoinManager* ledger = manager ? manager->coinManager.get() : nullptr;
    if (!ledger) {
        engine::Log::Warning("HUDPanel: no coin ledger; the coin text is left as it is");
        return;
    }
    if (coinText) coinText->text = std::to_string(ledger->GetTotalCoin());
}

void HUDPanel::Unsubscribe() {
    if (coinSubscription_ == 0) return;
    CoinManager::UpdateCoinText->Unsubscribe(coinSubscription_);
    coinSubscription_ = 0;
}

}  // namespace game
