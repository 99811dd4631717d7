#pragma once
#include <array>
#include <span>
#include <string>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"
#include "platform/core/Script.h"

namespace engine {
class Font;
class Sprite;
}  // namespace engine

namespace game {

class ParentCalculater;

// What the off-screen indicator of one car draws: icon, arrow, the car's displayed health and
// the tints. Sits on an entity that is a grandchild of the car root: its parent is a child
// of the root (the body), and child 0 of that parent's child 0 carries the car's
// MaterialChange, whose _material1 colour tints the icon. Registers with the main camera's
// OffScreensCameraScript before the first frame; destroys its own entity once the car is
// dead, and the camera script drops it at its next pass.
class OffScreen : public engine::Script {
public:
    const engine::Sprite* Icon = nullptr;
    const engine::Sprite* Arrow = nullptr;
    std::string TextToDisplay;
    engine::Color Color{1, 1, 1, 1};
    engine::Color Color1{1, 1, 1, 1};
    // nullptr: the default font.
    const engine::Font* detailFont = nullptr;

    void OnStart() override;
    void OnFrame() override;

    // The car (the parent entity: a car's body) as a few boxes in its own space: its box
    // around the renderers shown under it in its first frames, cut into kCarCells cells, each
    // shrunk to the renderers whose centres lie in it (a wedge-shaped car leaves its box's
    // corners empty). Empty without a parent or a renderer, and until measured.
    static constexpr int kCarCells = 16;
    // Whether the car has died (it may have died after this frame's OnFrame).
    bool CarDead() const;
    std::span<const engine::Bounds> CarParts() const { return {carParts_.data(), carPartCount_}; }

    void Fields(engine::FieldVisitor& v) override {
        v("TextToDisplay", TextToDisplay);
        v("Color", Color);
        v("Color1", Color1);
    }

private:
    std::array<engine::Bounds, kCarCells> carParts_;
    size_t carPartCount_ = 0;

    engine::Routine MeasureOnItsTurn();
    void MeasureCar();
    // The car root's damage state, or nullptr when the entity is not placed as described.
    ParentCalculater* Car() const;
    void TakePaintColour();
};

}  // namespace game
