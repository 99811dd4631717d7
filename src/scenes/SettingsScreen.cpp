/*
 * Builds the settings panel and the cog button that opens it. Build makes a dimmed backdrop
 * carrying the SettingsPanel component, puts a card on it and calls BuildRow once for each entry
 * of SettingsPanel::kRows. A row's buttons report back through Change with their row index and a
 * step, and its value text is stored in the panel under that same index. Cog stands apart from
 * this: it knows nothing of the panel and runs whatever callback it is given.
 */
#include "scenes/SettingsScreen.h"

#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/UiFactory.h"
#include "scenes/results/ResultsWidgets.h"
#include "ui/SettingsPanel.h"

namespace game {

using engine::Vector2;
using results::ResultsWidgets;

namespace {

const Vector2 kSettingsCentre{0.5f, 0.5f};
const engine::Color kCard{0.08f, 0.10f, 0.16f, 0.96f};
const engine::Color kRowColour{0.16f, 0.18f, 0.25f, 1};
constexpr Vector2 kCardSize{1000, 1760};
constexpr float kRowHeight = 150;
// Row i is centred at 600 - 150 * i. The title ends at 700 and the first strip begins at 668; BACK
// begins at -695. A ninth row, at -600, would still end above it at -668, but a tenth would run
// into the button.
constexpr float kFirstRowY = 600;
constexpr int kLabelSize = 48;

}  // namespace

SettingsPanel* SettingsScreen::Build(engine::Scene& scene) {
    engine::Entity* canvas = UiFactory::Canvas(scene, "SettingsCanvas", kSortingOrder);
    // The dimmed backdrop catches every touch, so nothing under the panel reacts.
    engine::Entity* root = UiFactory::Panel(canvas, "SettingsPanel", {0, 0, 0, 0.6f});
    root->Get<engine::UiImage>()->raycastTarget = true;
    auto* panel = root->Add<SettingsPanel>();
    engine::Entity* card = &UiFactory::Box(root, "Card", kSettingsCentre, {0, 0}, kCardSize, kCard)->entity();
    UiFactory::Label(card, "Title", "SETTINGS", 88, kSettingsCentre, {0, 760}, {900, 120}, ResultsWidgets::kTitleColour);
    // The rows must be built in ascending order, because BuildRow appends to the panel's values.
    for (size_t i = 0; i < SettingsPanel::kRows.size(); ++i)
        BuildRow(scene, *card, *panel, i, kFirstRowY - kRowHeight * static_cast<float>(i));
    engine::Ref<SettingsPanel> ref = panel;
    auto* back = ResultsWidgets::MakeButton(scene, *card, "Back", "BACK", kSettingsCentre, {600, 150}, [ref] {
        // The Ref is asked at each click, so a click that finds no panel is ignored.
        if (SettingsPanel* p = ref.get()) p->Close();
    });
    back->entity().Get<engine::RectTransform>()->anchoredPosition = {0, -770};
    // Only the backdrop is switched off; the canvas stays active, so opening the panel means
    // activating this entity.
    root->SetActive(false);
    return panel;
}

// The label at the left; a volume's minus, value and plus, or one button showing the choice.
void SettingsScreen::BuildRow(engine::Scene& scene, engine::Entity& card, SettingsPanel& panel, size_t row, float y) {
    const SettingsPanel::Row& r = SettingsPanel::kRows[row];
    engine::Entity* strip = &UiFactory::Box(&card, std::string("Row") + std::to_string(row), kSettingsCentre, {0, y},
                                            {960, kRowHeight - 14}, kRowColour)->entity();
    // Centred 280 from the left edge and 500 wide, the label spans 30 to 530. On the 960 wide
    // strip the volume buttons begin at 530 too, so a wider label would run under the minus.
    UiFactory::Label(strip, "Label", r.label, kLabelSize, {0, 0.5f}, {280, 0}, {500, 110}, {1, 1, 1, 1},
                     engine::TextAnchor::MiddleLeft);
    engine::Ref<SettingsPanel> ref = &panel;
    // Makes the click handler for one step. Row and step are captured by value, as the handler
    // outlives this call.
    auto change = [ref, row](int step) {
        return [ref, row, step] {
            if (SettingsPanel* p = ref.get()) p->Change(row, step);
        };
    };
    engine::Text* value = nullptr;
    if (r.kind == SettingsPanel::RowKind::Volume) {
        auto* minus = ResultsWidgets::Tinted(ResultsWidgets::MakeButton(scene, *strip, "Minus", "-", {1, 0.5f}, {140, 120}, change(-1)), ResultsWidgets::kQuietButton);
        minus->entity().Get<engine::RectTransform>()->anchoredPosition = {-360, 0};
        // Measured from the right edge, the minus spans -430 to -290, the value -290 to -160 and
        // the plus -160 to -20. The three touch without overlapping, so widening one means moving
        // its neighbours. The text is empty at this point.
        value = UiFactory::Label(strip, "Value", "", kLabelSize, {1, 0.5f}, {-225, 0}, {130, 110});
        auto* plus = ResultsWidgets::Tinted(ResultsWidgets::MakeButton(scene, *strip, "Plus", "+", {1, 0.5f}, {140, 120}, change(1)), ResultsWidgets::kQuietButton);
        plus->entity().Get<engine::RectTransform>()->anchoredPosition = {-90, 0};
    } else {
        // A choice has a single button, which steps forward by one and never back.
        auto* toggle = ResultsWidgets::Tinted(ResultsWidgets::MakeButton(scene, *strip, "Choice", "", {1, 0.5f}, {380, 120}, change(1)), ResultsWidgets::kQuietButton);
        toggle->entity().Get<engine::RectTransform>()->anchoredPosition = {-220, 0};
        // The button's own label doubles as the value text, so it is fetched from the button and
        // brought to the size of the other rows.
        value = toggle->entity().GetInChildren<engine::Text>();
        value->fontSize = kLabelSize;
    }
    // One entry per row whatever its kind, so values[i] belongs to kRows[i]. A row that skipped
    // this would shift the ones after it.
    panel.values.emplace_back(value);
}

engine::Button* SettingsScreen::Cog(engine::Entity& parent, Vector2 anchor, Vector2 offset,
                                    std::function<void()> onClick) {
    engine::UiImage* back = UiFactory::Box(&parent, "SettingsCog", anchor, offset, {150, 150}, {0.1f, 0.11f, 0.14f, 0.85f});
    back->sprite = engine::SpriteLibrary::Get("Circle");
    // The disc takes the touches and carries the button, so the whole 150 unit circle's box can be
    // pressed and not just the 110 unit gear.
    back->raycastTarget = true;
    engine::UiImage* cog = UiFactory::Box(&back->entity(), "Cog", kSettingsCentre, {0, 0}, {110, 110}, {1, 1, 1, 1});
    cog->sprite = engine::SpriteLibrary::Get("Gear");
    auto* button = back->entity().Add<engine::Button>();
    button->onClick = std::move(onClick);
    return button;
}

}  // namespace game
