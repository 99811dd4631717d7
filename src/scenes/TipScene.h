#pragma once
#include "platform/core/Scene.h"

namespace game {

// The tutorial match: a small walled arena, the player's car against one weak bot, the
// arena's home panel, HUD and controls with a tip on how to steer and attack, the ending
// screens the TipManager runs once a car has died, and the loading panel that moves on to
// the garage. With the tutorial done ("TipScene" 1) the scene goes straight to loading.
class TipScene {
public:
    static constexpr const char* kName = "TipScene";
    // The weak bot: far fewer details than an arena bot, so a few rams finish it.
    static constexpr int kBotDetails = 450;

    static void Build(engine::Scene& scene);
};

}  // namespace game
