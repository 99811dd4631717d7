/*
 * Writes x = 0 anew in each late frame; equal widths count as fitting, and a missing transform
 * skips it.
 */
#include "garage/StripCentring.h"

#include "platform/core/Entity.h"

namespace game::garage {

void StripCentring::OnLateFrame() {
    engine::RectTransform* moved = content.get();
    const auto* strip = entity().Get<engine::RectTransform>();
    if (!moved || !strip || moved->rect().width > strip->rect().width) return;
    moved->anchoredPosition.x = 0;
}

}  // namespace game::garage
