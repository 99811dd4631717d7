/*
 * Recomputes the position of every cell after the frame's updates, so added or removed children
 * fall into place without a call.
 */
#include "garage/EnergyRowLayout.h"

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

namespace game::garage {

void EnergyRowLayout::OnLateFrame() {
    // Guards the remainder and division below against a perRow of zero or less.
    const int columns = perRow > 0 ? perRow : 1;
    for (int i = 0; i < entity().childCount(); ++i) {
        auto* rect = entity().child(i)->Get<engine::RectTransform>();
        if (!rect) continue;
        // With spacing 40 and 12 per row, child 13 lands in column 1 of the second row, at x 60
        // and y -40.
        rect->anchoredPosition = {spacing * static_cast<float>(i % columns) + spacing / 2,
                                  -spacing * static_cast<float>(i / columns)};
    }
}

}  // namespace game::garage
