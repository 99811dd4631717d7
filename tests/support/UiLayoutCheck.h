#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace testing_support {

// The rules every screen-space canvas of a scene keeps, in reference pixels of the 1080x1920
// portrait layout (on another window, screen pixels divided by the canvases' fit scale).
struct UiLayoutRules {
    float minTextSize = 40;
    float minTouchTarget = 120;
};

// Lays out the world's UI for the current screen size and walks every visible element of the
// screen-space canvases (world-space ones, such as health bars, are not read). Returns one
// line per fault, naming the element by its path:
// - a label whose text, measured with the font the label draws with, runs past its rectangle;
// - a label whose text is smaller than minTextSize;
// - two labels whose drawn text overlaps (unless a plain panel drawn later hides one);
// - a label or a touch target (an element catching the pointer with a pointer handler on it)
//   partly outside the window, unless it scrolls inside a scroll view;
// - a touch target narrower or lower than minTouchTarget;
// - a touch target drawn over another element's text (it takes the touches meant for it;
//   text scrolling past a fixed control, such as the shop under its arrows, is let be).
std::vector<std::string> CheckUiLayout(engine::World& world, const UiLayoutRules& rules = {});

}  // namespace testing_support
