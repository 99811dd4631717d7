#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/UiImage.h"

namespace game {

// The loading screen: once its entity is active, loads the scene after the active one in
// build order in the background while the bar fills over fillDuration seconds, then lets the
// new scene in. The bar shows elapsed time, not loading progress. The last scene in build
// order has no successor: there it logs a warning and loads nothing.
class SceneLoader : public engine::Script {
public:
    // The bar: its fill amount.
    engine::Ref<engine::UiImage> loadingSlider;
    float fillDuration = 2;

    void OnStart() override;

    engine::Routine StartLoad();

    void Fields(engine::FieldVisitor& v) override {
        v("loadingSlider", loadingSlider);
        v("fillDuration", fillDuration);
    }
};

}  // namespace game
