#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/RectTransform.h"

namespace game::garage {

// On the shop strip: while the whole content fits in the strip (a landscape window), holds it
// centred, where the arrows would otherwise push it aside; a narrower strip is left alone.
class StripCentring : public engine::Script {
public:
    engine::Ref<engine::RectTransform> content;

    void OnLateFrame() override;

    void Fields(engine::FieldVisitor& v) override { v("content", content); }
};

}  // namespace game::garage
