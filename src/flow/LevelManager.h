#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/core/WorldUnique.h"

namespace game {

// Spawns the level template (regular, or bonus whenever "Session" is a multiple of
// bonusLevelStep) and turns the experience "LevelExp" into the level "Level" through the
// MaxLevelsExp thresholds. Sits on the game manager's entity; unique per scene. Keeps only
// isBonusLevel; everything else lives in the preferences store and is read at each call.
class LevelManager : public engine::Script {
public:
    static engine::WorldUnique<LevelManager> instance;
    // The live level manager, or nullptr.
    static LevelManager* Instance() { return instance.get(); }

    std::vector<engine::Ref<engine::Entity>> levels;
    std::vector<engine::Ref<engine::Entity>> bonusLevels;
    // Lowest index of `levels` drawn once "Level" exceeds the number of levels.
    int randomIndex = 0;

private:
    bool isBonusLevel = false;

public:
    bool hasBonusLevel = false;
    int bonusLevelStep = 3;
    // Entry k is the experience at which level k+1 begins; 11 ascending entries are used.
    std::vector<int> MaxLevelsExp;

    bool IsBonusLevel() const { return isBonusLevel; }

    void OnCreate() override;
    void OnStart() override;

    void SpawnLevel();
    void CheckLevel();
    bool CheckBonusLevel();
    int FindLevelIndex();
    int GetSession() const;
    int GetLevelIndex() const;
    int GetLevel() const;
    int GenerateRandomIndex();
    void SaveLevel();
    void LevelUp(bool state);
    bool IsLevelUp() const;

    void Fields(engine::FieldVisitor& v) override {
        v("levels", levels);
        v("bonusLevels", bonusLevels);
        v("randomIndex", randomIndex);
        v("hasBonusLevel", hasBonusLevel);
        v("bonusLevelStep", bonusLevelStep);
        v("MaxLevelsExp", MaxLevelsExp);
    }
};

}  // namespace game
