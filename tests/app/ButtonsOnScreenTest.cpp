#include "app/ButtonsOnScreen.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/CarsOnScreen.h"
#include "flow/FlowWorld.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"

namespace {

using nlohmann::json;

struct ScreenSize {
    int width = engine::Screen::width(), height = engine::Screen::height();
    ScreenSize(int w, int h) { engine::Screen::SetSize(w, h); }
    ~ScreenSize() { engine::Screen::SetSize(width, height); }
};

// The place the probe gives for a shown button, or null.
json Place(const json& probe, const std::string& name) {
    for (const json& button : probe.at("buttons"))
        if (button.at(0) == name) return button;
    return nullptr;
}

// On two screen shapes the page finds the tutorial's gear button where the probe says and a
// tap there changes the gear; the ending's buttons, not shown yet, are not listed.
TEST(ButtonsOnScreenTest, AButtonIsPressedWhereTheProbeSaysItIs) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ScreenSize size(w, h);
        flow_test::FlowWorld world(game::BuildList());
        world.UseTempDataFolder();
        world.Start(0);
        world.StepSeconds(5);
        std::string text;
        app::CarsOnScreen::Describe(text);
        const json probe = json::parse(text);
        ASSERT_TRUE(probe.contains("self")) << text;
        EXPECT_TRUE(Place(probe, "ContinueButton").is_null());
        const json gear = Place(probe, "GearButton");
        ASSERT_FALSE(gear.is_null()) << text;
        const engine::Vector2 at(gear.at(1).get<float>() * static_cast<float>(w),
                                 (1 - gear.at(2).get<float>()) * static_cast<float>(h));
        auto& input = world.world.System<engine::InputSystem>();
        input.InjectPointerDown(at);
        world.StepSeconds(0.1);
        input.InjectPointerUp(at);
        world.StepSeconds(0.1);
        const engine::Entity* letter = world.world.scene().Find("GearText");
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->Get<engine::Text>()->text, "R");
    }
}

}  // namespace
