/*
 * Checks the settings screen as a player uses it: taps change the rows, the values are stored, and
 * damaged values are put right. SettingsWorld builds the screen alone, shows it and finds its
 * buttons by name, so a tap goes through pointer input and layout like a real one.
 * SettingsPanel::kRows ties things together: a row's index picks its text in values, its numbered
 * Row entity and its stored setting. Other tests call Change and Refresh directly, to reach the
 * limits quickly and to pass row numbers that no button gives.
 */
#include "ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "flow/FlowWorld.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SettingsScreen.h"

namespace {

using game::SettingsPanel;

// The settings screen alone, on a 1080 x 1920 screen (one canvas unit is one pixel), shown.
struct SettingsWorld {
    SettingsPanel* panel = nullptr;
    // The builder writes panel, so panel has to be declared, and set to null, before this member.
    flow_test::FlowWorld w{[this](engine::Scene& s) { panel = game::SettingsScreen::Build(s); }, "Garage"};
    explicit SettingsWorld(const std::filesystem::path& folder = {}) {
        engine::Screen::SetSize(1080, 1920);
        // Set before Start, so the screen opens on what the folder holds; an empty path leaves the
        // services as they are.
        if (!folder.empty()) w.services.UseDataFolder(folder);
        w.Start();
        panel->entity().SetActive(true);
        w.Step();
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    ~SettingsWorld() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
    std::string Shown(size_t row) { return panel->values[row]->text; }
    // Taps the middle of a button through the pointer, as a finger does.
    void Tap(const engine::Entity& button) {
        auto& input = w.world.System<engine::InputSystem>();
        const engine::Vector2 at = button.Get<engine::RectTransform>()->ScreenPoint();
        input.InjectPointerDown(at);
        w.Step();
        input.InjectPointerUp(at);
        w.Step();
    }
    engine::Entity& ButtonIn(const std::string& parent, const char* name) {
        std::vector<engine::Button*> buttons;
        panel->entity().GetAllInChildren(buttons, true);
        // Names such as Choice repeat from row to row, so the parent's name is compared too.
        for (engine::Button* b : buttons) {
            if (b->entity().name() == name && b->entity().parent()->name() == parent) return b->entity();
        }
        // Records the failure without ending the test; the panel's own entity is returned because
        // the caller needs a valid reference.
        ADD_FAILURE() << "no " << name << " in " << parent;
        return panel->entity();
    }
    engine::Entity& RowButton(size_t row, const char* name) { return ButtonIn("Row" + std::to_string(row), name); }
};

TEST(SettingsPanelTest, TapsChangeEachSettingAndTheyRoundTripThroughTheStore) {
    std::string pattern = (std::filesystem::temp_directory_path() / "blockwreck-settings-XXXXXX").string();
    // mkdtemp writes the unique name into pattern itself, which is why folder is taken from it
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    {
        // The braces end this world before the next one opens the same folder.
        SettingsWorld s(folder);
        ASSERT_EQ(s.panel->values.size(), SettingsPanel::kRows.size());
        EXPECT_EQ(s.Shown(0), "80%");
        EXPECT_EQ(s.Shown(2), "ON");
        EXPECT_EQ(s.Shown(4), "MEDIUM");
        s.Tap(s.RowButton(0, "Minus"));
        s.Tap(s.RowButton(1, "Plus"));
        // Rows 0 and 1 are volumes with Minus and Plus, in steps of 10; the rest have a single
        // Choice button.
        for (size_t row = 2; row < SettingsPanel::kRows.size(); ++row) s.Tap(s.RowButton(row, "Choice"));
        EXPECT_EQ(s.Shown(0), "70%");
        EXPECT_EQ(s.Shown(1), "70%");
        EXPECT_EQ(s.Shown(2), "OFF");
        EXPECT_EQ(s.Shown(3), "ON");
        EXPECT_EQ(s.Shown(4), "LARGE");
        s.Tap(s.RowButton(4, "Choice"));
        EXPECT_EQ(s.Shown(4), "SMALL") << "the size turns round";
        s.Tap(s.ButtonIn("Card", "Back"));
        EXPECT_FALSE(s.panel->entity().activeSelf()) << "BACK closes it";
    }
    {
        SettingsWorld s(folder);
        // One stored value per row, in the order of kRows, so a new row needs its value here.
        // Volumes are stored as percentages, OFF and ON as 0 and 1, and row 4 holds 0 for SMALL
        // after its two taps.
        const int expected[] = {70, 70, 0, 1, 0, 1, 1, 1, 1};
        for (size_t row = 0; row < SettingsPanel::kRows.size(); ++row)
            EXPECT_EQ(game::ReadSetting(*SettingsPanel::kRows[row].setting), expected[row]) << SettingsPanel::kRows[row].label;
        EXPECT_EQ(s.Shown(4), "SMALL");
    }
    std::filesystem::remove_all(folder);
}

TEST(SettingsPanelTest, VolumesStopAtTheirEnds) {
    SettingsWorld s;
    // Fifteen steps of 10 are more than the whole range, so the value has to be held at 100 and
    // then at 0.
    for (int i = 0; i < 15; ++i) s.panel->Change(0, 1);
    EXPECT_EQ(s.Shown(0), "100%");
    for (int i = 0; i < 15; ++i) s.panel->Change(0, -1);
    EXPECT_EQ(s.Shown(0), "0%");
    // Row numbers past the end must be ignored: the first one too high and the largest there is.
    s.panel->Change(SettingsPanel::kRows.size(), 1);
    s.panel->Change(std::numeric_limits<size_t>::max(), -1);
}

// Edited or damaged values show as the defaults, each with one warning, and are reset.
TEST(SettingsPanelTest, WildSavedValuesShowTheDefaultsWithOneWarningEach) {
    for (int wild : {std::numeric_limits<int>::min(), -1, 1000000, std::numeric_limits<int>::max()}) {
        SettingsWorld s;
        // Written straight to the prefs, past the limits that Change keeps.
        for (const SettingsPanel::Row& row : SettingsPanel::kRows) engine::Prefs::SetInt(row.setting->key, wild);
        engine::LogCapture log;
        s.panel->Refresh();
        // The first pass warns and stores the default; the second finds a good value, so the count
        // stays at one per row.
        s.panel->Refresh();
        EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), static_cast<int>(SettingsPanel::kRows.size())) << wild;
        for (size_t i = 0; i < SettingsPanel::kRows.size(); ++i) {
            const SettingsPanel::Row& row = SettingsPanel::kRows[i];
            EXPECT_EQ(s.Shown(i), SettingsPanel::Describe(row.kind, row.setting->defaultValue)) << row.label << " " << wild;
            // The fallback -7 tells a key that was removed from one that was reset.
            EXPECT_EQ(engine::Prefs::GetInt(row.setting->key, -7), row.setting->defaultValue) << row.label;
        }
    }
}

// One thumb at 1080 x 1920: every button at least 120 pixels each way, every text 40 or more.
TEST(SettingsPanelTest, TouchTargetsAndTextAreLargeEnoughForOneThumb) {
    SettingsWorld s;
    // Brings the corner positions up to date before they are measured.
    s.w.world.System<engine::UiSystem>().UpdateLayout();
    std::vector<engine::Button*> buttons;
    s.panel->entity().GetAllInChildren(buttons, true);
    // One button per row, one more for each of the two volume rows, and Back: 9 + 2 + 1 = 12.
    EXPECT_EQ(buttons.size(), SettingsPanel::kRows.size() + 2 + 1);
    for (const engine::Button* button : buttons) {
        engine::Vector3 corners[4];
        button->entity().Get<engine::RectTransform>()->GetCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their differences are the width and the
        // height; 1e-3 allows for float rounding.
        EXPECT_GE(corners[2].x - corners[0].x, 120 - 1e-3) << button->entity().name();
        EXPECT_GE(corners[2].y - corners[0].y, 120 - 1e-3) << button->entity().name();
        EXPECT_GE(corners[0].x, 0) << button->entity().name();
        EXPECT_LE(corners[2].x, 1080) << button->entity().name();
    }
    std::vector<engine::Text*> texts;
    s.panel->entity().GetAllInChildren(texts, true);
    for (const engine::Text* text : texts) EXPECT_GE(text->fontSize, 40) << text->entity().name();
}

}  // namespace
