#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/UiImage.h"

namespace game {

// A progress bar that fills as `player` approaches `target`, measured against their
// distance before the first frame. Moves only while the game is in Play. With
// `levelProgress` it shows instead how far the experience "LevelExp" has come within the
// current level "Level", set once when it starts (the experience changes between matches).
class LevelSlider : public engine::Script {
public:
    engine::Ref<engine::Entity> player;
    engine::Ref<engine::Entity> target;
    engine::Ref<engine::UiImage> fill;
    engine::Vector3 offset{0};
    bool levelProgress = false;

private:
    float totalDistance = 0;

public:
    void OnStart() override;
    void OnFrame() override;

    // 1 at the target, 0 at or beyond the starting distance (and when that distance was 0).
    float Progress() const;
    bool CheckTargetsExist() const { return player && target; }
    // The share of the current level's experience span gathered, in [0, 1]; 0 (with a
    // warning) when "Level" lies outside the level table.
    static float LevelProgress();

    void Fields(engine::FieldVisitor& v) override {
        v("player", player);
        v("target", target);
        v("fill", fill);
        v("offset", offset);
        v("levelProgress", levelProgress);
    }

private:
    float CurrentDistance() const;
};

}  // namespace game
