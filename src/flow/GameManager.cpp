/*
 * Sets up a playing scene and connects its parts. OnCreate claims the single instance, looks up
 * the managers on the same entity, finishes a level-up left pending in the preferences and then
 * picks the arena layout. OnStart has the cars ranked once, and OnFrame refreshes the coin label.
 * Ranking and the reward count-up are passed on to `standings`, and both do nothing without it.
 */
#include "flow/GameManager.h"

#include <string>

#include "flow/CoinManager.h"
#include "flow/FileManager.h"
#include "flow/LevelManager.h"
#include "flow/PanelManager.h"
#include "flow/PrefsKeys.h"
#include "flow/StandingsBoard.h"
#include "flow/TapticManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/services/Prefs.h"

namespace game {

engine::WorldUnique<GameManager> GameManager::instance;

namespace {

constexpr const char* kTutorialScene = "TipScene";
constexpr size_t kRoadCount = 3;

// Ends at once, so IncrementCoinCount can hand its caller a routine to run even when there is no
// standings board.
engine::Routine NoCountUp() { co_return; }

}  // namespace

void GameManager::OnCreate() {
    // Before the uniqueness check: a duplicate sets them too.
    world().targetFrameRate = 60;
    world().multiTouchEnabled = false;

    if (instance && instance.get() != this) {
        // The duplicate leaves before touching `instance` or any preference, so the first manager
        // stays in charge.
        engine::Destroy(&entity());
        return;
    }
    instance = this;

    panelManager = entity().Get<PanelManager>();
    levelManager = entity().Get<LevelManager>();
    coinManager = entity().Get<CoinManager>();
    tapticManager = entity().Get<TapticManager>();
    fileManager = entity().Get<FileManager>();

    if (levelManager && levelManager->IsLevelUp()) StartPendingLevelUp();
    ChooseRoad();
}

// Runs only when `levelManager` is set, which OnCreate checks. The level-up flag lives in the
// preferences and outlasts a scene reload; clearing it here keeps the next load from repeating
// this.
void GameManager::StartPendingLevelUp() {
    PanelManager* panels = panelManager.get();
    if (panels) panels->StartRoutine(panels->_ChangeState(panels->homePanel, false, 0));
    levelManager->LevelUp(false);
    gameState = GameState::Start;
    if (panels) {
        panels->StartRoutine(panels->_ChangeState(panels->hudPanel, true, 0));
    } else {
        engine::Log::Warning("GameManager: no PanelManager on its entity; the level-up panels stay as they are");
    }
}

void GameManager::ChooseRoad() {
    // While this preference is still 0, the layout stays as placed in the scene.
    if (engine::Prefs::GetInt(keys::TipScene, 0) == 0) return;
    if (entity().scene().name() == kTutorialScene) return;
    if (roads.size() < kRoadCount) {
        engine::Log::Warning("GameManager: " + std::to_string(roads.size()) +
                             " roads are set, 3 are needed; the arena layout is left as placed");
        return;
    }
    // The stored value is not the road index: 0 shows road 1, 1 shows road 0, and any other value
    // shows road 2.
    switch (engine::Prefs::GetInt(keys::UnLimitedLevel, 0)) {
        case 0:
            SetRoadActive(0, false);
            SetRoadActive(1, true);
            SetRoadActive(2, false);
            break;
        case 1:
            SetRoadActive(0, true);
            SetRoadActive(1, false);
            SetRoadActive(2, false);
            break;
        default:
            SetRoadActive(0, false);
            SetRoadActive(1, false);
            SetRoadActive(2, true);
            for (const engine::Ref<engine::Entity>& removed : removePos) engine::Destroy(removed.get());
            break;
    }
}

void GameManager::SetRoadActive(size_t road, bool active) {
    // Relies on ChooseRoad having checked the size of `roads`; an empty entry is skipped.
    if (engine::Entity* e = roads[road].get()) e->SetActive(active);
}

void GameManager::OnStart() {
    // A duplicate's entity goes only at the end of this frame; it must not act meanwhile.
    if (instance.get() != this) return;
    SortKillCount(false);
}

void GameManager::OnFrame() {
    if (instance.get() != this) return;
    engine::Text* label = coinText.get();
    if (!label) return;
    // Formatting an int fits the small-string buffer, and assigning reuses the label's
    // storage, so the read-out allocates nothing per frame.
    const CoinManager* ledger = coinManager.get();
    // The ledger may be null here if the entity has no CoinManager.
    label->text = std::to_string(CoinManager::CoinsToShow(ledger));
}

void GameManager::SetState(GameState state) {
    // Returns before the assignment, so Replay never becomes the stored state.
    if (state == GameState::Replay) {
        Replay();
        return;
    }
    gameState = state;
}

void GameManager::Replay() { world().LoadScene(entity().scene().name()); }

void GameManager::SortKillCount(bool EndList) {
    if (standings) standings->Sort(*this, EndList);
}

engine::Routine GameManager::IncrementCoinCount() {
    return standings ? standings->CountUpReward(*this) : NoCountUp();
}

// Pairs each field with a name. `standings` is left out, as the scene sets that pointer itself.
void GameManager::Fields(engine::FieldVisitor& v) {
    v("gameState", gameState);
    v("panelManager", panelManager);
    v("levelManager", levelManager);
    v("coinManager", coinManager);
    v("tapticManager", tapticManager);
    v("fileManager", fileManager);
    v("PlayerS", PlayerS);
    v("texts", texts);
    v("Endtexts", Endtexts);
    v("Endkilltexts", Endkilltexts);
    v("coinCollectableTexts", coinCollectableTexts);
    v("coinCollectable", coinCollectable);
    v("targetname", targetname);
    v("targetIndex", targetIndex);
    v("coinText", coinText);
    v("_detectParticle", _detectParticle);
    v("roads", roads);
    v("_playersDieCount", _playersDieCount);
    v("removePos", removePos);
}

}  // namespace game
