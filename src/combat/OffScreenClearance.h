#pragma once
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace game {

// The screen areas the off-screen indicators keep clear of: every shown image and text under
// the given UI roots (the HUD's timer, counters and standings, the controls), as GUI rects
// (pixels, origin top left). Gathered anew for each pass, so a moved or hidden element is
// followed; the storage is kept between passes.
class OffScreenClearance {
public:
    void Gather(const std::vector<engine::Ref<engine::Entity>>& roots, float screenHeight);
    // Room for every element under the roots, shown or not: panels showing up in the match
    // (the standings, a pop-up) then do not grow the list. The first Gather makes it if needed.
    void Reserve(const std::vector<engine::Ref<engine::Entity>>& roots);

    // Moves `centre` up or down, towards the middle of the screen, until it lies `margin` or
    // more outside every gathered rect, staying within [margin, H - margin]; gives up after
    // one push per rect (a point hemmed in above and below stays where the last push left it).
    void PushClear(engine::Vector2& centre, float margin, float H) const;
    // Whether `centre` lies `margin` or more outside every gathered rect.
    bool Clear(engine::Vector2 centre, float margin) const;

private:
    std::vector<engine::Rect> rects_;

    void Collect(const engine::Entity& e, float screenHeight);
};

}  // namespace game
