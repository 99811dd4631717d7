#pragma once
#include <string>
#include <vector>

#include "flow/GameState.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/core/WorldUnique.h"
#include "platform/ui/Text.h"

namespace game {

class CoinManager;
class FileManager;
class LevelManager;
class PanelManager;
class StandingsBoard;
class TapticManager;

// The per-scene hub of a playing scene (the arena, "TipScene"): the game state, the managers
// on its own entity, the standings lists, the arena layout choice and the in-match coin
// read-out. Unique per scene through `instance`; a second one destroys its own entity on
// creation. Owns nothing beyond its fields; the managers and entities belong to the scene.
class GameManager : public engine::Script {
public:
    // The live game manager of the loaded scene; empty once its entity is destroyed.
    static engine::WorldUnique<GameManager> instance;
    static GameManager* Instance() { return instance.get(); }

    GameState gameState = GameState::Start;
    engine::Ref<PanelManager> panelManager;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<TapticManager> tapticManager;
    engine::Ref<FileManager> fileManager;
    // Root entities of all cars of the match, re-ordered by the standings.
    std::vector<engine::Ref<engine::Entity>> PlayerS;
    std::vector<engine::Ref<engine::Entity>> texts;
    std::vector<engine::Ref<engine::Entity>> Endtexts;
    std::vector<engine::Ref<engine::Entity>> Endkilltexts;
    std::vector<engine::Ref<engine::Entity>> coinCollectableTexts;
    // Coin reward per rank, index 0 = first place.
    std::vector<int> coinCollectable;
    std::string targetname;
    int targetIndex = 0;
    // Shows "CollectCoin" every frame, as the coin ledger lets it (a reward shows as it counts up).
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Entity> _detectParticle;
    // The three arena layouts; entries 0, 1 and 2 are used.
    std::vector<engine::Ref<engine::Entity>> roads;
    int _playersDieCount = 0;
    // Destroyed when the third layout is chosen.
    std::vector<engine::Ref<engine::Entity>> removePos;
    // Set by the scene; without it nothing is ranked.
    const StandingsBoard* standings = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    bool CheckState(GameState state) const { return gameState == state; }
    // Replay reloads the scene and leaves gameState as it is; any other value is stored.
    void SetState(GameState state);
    // Loads the active scene again, by name, as a single scene.
    void Replay();
    // Ranks the cars of PlayerS by displayed health and fills the in-match rows (false) or
    // the end table (true).
    void SortKillCount(bool EndList);
    // After 0.8 s counts the rank reward, paid at the win, up on the coin read-out over a second.
    engine::Routine IncrementCoinCount();

    void Fields(engine::FieldVisitor& v) override;

private:
    void StartPendingLevelUp();
    void ChooseRoad();
    void SetRoadActive(size_t road, bool active);
};

}  // namespace game
