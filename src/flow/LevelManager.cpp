#include "flow/LevelManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "flow/PrefsKeys.h"
#include "flow/SaturatingAdd.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"

namespace game {

engine::WorldUnique<LevelManager> LevelManager::instance;

namespace {

constexpr size_t kLevelCount = 10;

}  // namespace

void LevelManager::OnCreate() {
    if (instance && instance.get() != this) {
        engine::Destroy(&entity());
        return;
    }
    instance = this;
}

void LevelManager::OnStart() {
    // A duplicate's entity is destroyed only at the end of this frame; it must not spawn.
    if (instance.get() != this) return;
    SpawnLevel();
    CheckLevel();
}

void LevelManager::SpawnLevel() {
    if (levels.empty()) return;
    const std::vector<engine::Ref<engine::Entity>>& source = CheckBonusLevel() ? bonusLevels : levels;
    int index = FindLevelIndex();
    if (index < 0 || static_cast<size_t>(index) >= source.size()) {
        engine::Log::Warning("LevelManager: no " + std::string(isBonusLevel ? "bonus level" : "level") +
                             " at index " + std::to_string(index) + "; nothing is spawned");
        return;
    }
    const engine::Entity* level = source[static_cast<size_t>(index)].get();
    if (!level) {
        engine::Log::Warning("LevelManager: level template " + std::to_string(index) + " is missing");
        return;
    }
    engine::Instantiate(*level, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), nullptr);
}

void LevelManager::CheckLevel() {
    int experience = engine::Prefs::GetInt(keys::LevelExp, 0);
    const std::vector<int>& thresholds = MaxLevelsExp;
    if (thresholds.size() <= kLevelCount) {
        engine::Log::Warning("LevelManager: MaxLevelsExp holds " + std::to_string(thresholds.size()) +
                             " thresholds, 11 are needed; the missing levels are never reached");
    }
    for (size_t k = 1; k <= kLevelCount && k < thresholds.size(); ++k) {
        if (thresholds[k - 1] <= experience && experience < thresholds[k]) {
            engine::Prefs::SetInt(keys::Level, static_cast<int>(k));
            return;
        }
    }
}

bool LevelManager::CheckBonusLevel() {
    if (!hasBonusLevel) {
        isBonusLevel = false;
    } else if (bonusLevelStep == 0) {
        engine::Log::Warning("LevelManager: bonusLevelStep is 0; no bonus level is chosen");
        isBonusLevel = false;
    } else {
        // 64-bit so that INT_MIN % -1 stays defined.
        isBonusLevel = static_cast<int64_t>(GetSession()) % bonusLevelStep == 0;
    }
    return isBonusLevel;
}

int LevelManager::FindLevelIndex() {
    if (isBonusLevel) return engine::Random::Range(0, static_cast<int>(bonusLevels.size()));
    return GetLevelIndex();
}

int LevelManager::GetSession() const { return engine::Prefs::GetInt(keys::Session, 1); }

int LevelManager::GetLevelIndex() const { return engine::Prefs::GetInt(keys::LevelIndex, 0); }

int LevelManager::GetLevel() const { return engine::Prefs::GetInt(keys::Level, 1); }

// Draws an index of `levels` in [randomIndex, number of levels) other than the current
// "LevelIndex", in one draw over the other indices rather than by redrawing, so it can never
// wait for a draw that cannot come. When the current index is the only usable one, it is
// returned at once (the player replays that level). A range without any index of `levels`
// (randomIndex at or past the end) leaves "LevelIndex" as it is, with a warning.
int LevelManager::GenerateRandomIndex() {
    int count = static_cast<int>(levels.size());
    int low = std::clamp(randomIndex, 0, count);
    int current = GetLevelIndex();
    if (low >= count) {
        engine::Log::Warning("LevelManager: randomIndex " + std::to_string(randomIndex) +
                             " leaves no level to draw; the level index stays " + std::to_string(current));
        return current;
    }
    bool currentInRange = current >= low && current < count;
    if (!currentInRange) return engine::Random::Range(low, count);
    if (count - low == 1) return current;
    int index = engine::Random::Range(low, count - 1);
    return index >= current ? index + 1 : index;
}

void LevelManager::SaveLevel() {
    if (!isBonusLevel) {
        engine::Prefs::SetInt(keys::Level, SaturatingAdd(GetLevel(), 1));
        if (static_cast<int64_t>(GetLevel()) > static_cast<int64_t>(levels.size())) {
            engine::Prefs::SetInt(keys::LevelIndex, GenerateRandomIndex());
        } else {
            engine::Prefs::SetInt(keys::LevelIndex, SaturatingAdd(GetLevelIndex(), 1));
        }
    }
    engine::Prefs::SetInt(keys::Session, SaturatingAdd(GetSession(), 1));
    LevelUp(true);
    engine::Prefs::Commit();
}

void LevelManager::LevelUp(bool state) { engine::Prefs::SetInt(keys::LevelUp, state ? 1 : 0); }

bool LevelManager::IsLevelUp() const { return engine::Prefs::GetInt(keys::LevelUp, 0) == 1; }

}  // namespace game
