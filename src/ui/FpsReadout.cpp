#include "ui/FpsReadout.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "flow/Setting.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Gui.h"

namespace game {
namespace {

// Reference pixels between the line and the bottom of the screen.
constexpr float kBottom = 10;
constexpr float kLineHeight = 60;

}  // namespace

void FpsReadout::OnStart() { shown = setting_ = ReadSetting(settings::ShowFps) == 1; }

void FpsReadout::OnFrame() {
    const bool setting = ReadSetting(settings::ShowFps) == 1;
    if (setting != setting_) shown = setting_ = setting;
    if (engine::Input::GetKeyDown("f3")) shown = !shown;
}

void FpsReadout::OnGuiPass(engine::GuiEvent&) {
    if (!shown) return;
    const engine::RenderSystem* render = world().FindSystem<engine::RenderSystem>();
    if (!render) return;
    const engine::QualityGovernor& governor = render->governor();
    char line[80];
    const int length = std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  quality %d", governor.fps(),
                                     governor.meanMs(), governor.level());
    if (length <= 0) return;
    // Sized from the portrait reference height, as the UI is.
    const float scale = static_cast<float>(engine::Screen::height()) / 1920.0f;
    engine::GuiStyle style;
    style.fontSize = static_cast<int>(36 * scale + 0.5f);
    style.textColor = {1, 1, 0.4f, 1};
    // Centred along the bottom edge, under the controls and the panels' buttons: at the top
    // it covered the coins, at the side a panel's rows.
    style.alignment = engine::TextAnchor::MiddleCenter;
    const float width = static_cast<float>(engine::Screen::width());
    const float top = static_cast<float>(engine::Screen::height()) - (kBottom + kLineHeight) * scale;
    engine::Gui::Label({0, top, width, kLineHeight * scale},
                       std::string_view(line, static_cast<size_t>(std::min(length, int(sizeof line) - 1))), style);
}

}  // namespace game
