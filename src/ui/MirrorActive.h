#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

// Keeps `target` shown exactly while `source` is: the on-screen controls follow the HUD, so
// they are gone once the match ends and never cover the result panels' buttons. Lives on an
// entity of its own, since a hidden target runs no scripts.
class MirrorActive : public engine::Script {
public:
    engine::Ref<engine::Entity> source;
    engine::Ref<engine::Entity> target;

    void OnLateFrame() override;

    void Fields(engine::FieldVisitor& v) override {
        v("source", source);
        v("target", target);
    }
};

}  // namespace game
