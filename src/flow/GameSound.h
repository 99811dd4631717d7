#pragma once
#include <cstdint>

namespace game {

// Every sound the game makes, one per event (the knock has four takes). The value is the
// clip's index in the set the audio system plays from.
enum class GameSound : uint8_t {
    SawGrind,
    Knock1,
    Knock2,
    Knock3,
    Knock4,
    GunShot,
    BulletImpact,
    LaserHum,
    CarDeath,
    HealthPickup,
    CoinPickup,
    CoinArrive,
    CountdownBeep,
    CountdownStart,
    TimerTick,
    LevelComplete,
    GameOver,
    LevelUpFill,
    ChestOpen,
    ChestPrize,
    UiTap,
    PartSnap,
    DropRefused,
    GarageMusic,
    ArenaMusic,
    Count
};

inline constexpr int kGameSoundCount = static_cast<int>(GameSound::Count);

}  // namespace game
