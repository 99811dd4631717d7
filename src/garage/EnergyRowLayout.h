#pragma once
#include "platform/core/Script.h"

namespace game::garage {

// Lines up the energy cells (its entity's children, copies of one cell) from the left, one
// `spacing` apart, wrapping after `perRow`: the row grows when a cell is bought.
class EnergyRowLayout : public engine::Script {
public:
    float spacing = 40;
    int perRow = 12;

    void OnLateFrame() override;

    void Fields(engine::FieldVisitor& v) override {
        v("spacing", spacing);
        v("perRow", perRow);
    }
};

}  // namespace game::garage
