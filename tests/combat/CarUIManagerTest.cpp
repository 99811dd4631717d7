/*
 * Checks how the health bar over a car turns the number of attached details into a fraction, a
 * colour and a text. The Bar fixture hangs the bar's parts on a bot of 20 details; tests change
 * the car and step the world, since the bar picks up changes during a frame.
 */
#include <gtest/gtest.h>

#include "combat/CarUIManager.h"
#include "combat/SmallCar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"

using namespace combat_test;

namespace {

struct Bar {
    SmallCar car;
    game::CarUIManager* ui = nullptr;
    testing_support::TestWorld t;
    Bar()
        : t([&](engine::Scene& s) {
              AddGameManager(s);
              car = BuildSmallCar(s, "Bot", 20, false);
              engine::Entity* bar = s.CreateEntity("Bar", car.body);
              ui = bar->Add<game::CarUIManager>();
              ui->_parentCalculater = car.car;
              ui->_healthText = s.CreateEntity("Text", bar)->Add<engine::Text>();
              ui->_filledImage = s.CreateEntity("Fill", bar)->Add<engine::UiImage>();
              ui->_slider = bar->Add<engine::Slider>();
          }) {
        t.Step();
        car.car->fakeMinusHealth = 10;  // displayed health = N - 10 of 10
    }
    // Shortens the list directly, without a hit or a ledger entry. It can only lower the count, so
    // the cases of a test have to run from many details to few.
    void KeepAttached(int n) {
        while (car.attached() > n) car.car->_mainList.pop_back();
        t.Step();
    }
    engine::Color colour() const { return ui->_filledImage->color; }
};

TEST(CarUIManager, FractionAndColour) {
    struct Case {
        int attached;
        float fraction;
        engine::Color colour;
    };
    const engine::Color green{0, 1, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1}, red{1, 0, 0, 1};
    Bar b;
    // With the offset of 10, 18 details read as 8 of 10. Green still holds at 0.8 and yellow
    // starts at 0.7; 0.5 is still yellow and 0.4 is red.
    for (const Case& c : {Case{20, 1, green}, Case{18, 0.8f, green}, Case{17, 0.7f, yellow}, Case{15, 0.5f, yellow},
                          Case{14, 0.4f, red}, Case{10, 0, red}}) {
        b.KeepAttached(c.attached);
        EXPECT_FLOAT_EQ(b.ui->filledCount, c.fraction);
        EXPECT_EQ(b.colour(), c.colour) << c.attached;
        EXPECT_EQ(b.ui->_healthCount, c.attached - 10);
        EXPECT_EQ(b.ui->_healthText->text, std::to_string(c.attached - 10));
        EXPECT_FLOAT_EQ(b.ui->_slider->value, c.fraction);
    }
}

TEST(CarUIManager, NoDetailsBeyondTheOffsetShowAnEmptyBar) {
    Bar b;
    // The offset eats up all 20 details, so the full health is zero as well; the fraction must
    // come out as 0 and not as the result of dividing by zero.
    b.car.car->fakeMinusHealth = 20;
    b.t.Step();
    EXPECT_EQ(b.ui->filledCount, 0);
}

TEST(CarUIManager, DeadCarRunsDownToZero) {
    Bar b;
    b.car.car->_dieForUi = true;
    b.t.Step();
    // The count drops to 0 in the next frame although 20 details are still attached, while the
    // slider takes about a second to follow.
    EXPECT_EQ(b.ui->_healthCount, 0);
    b.t.StepSeconds(1.2);
    EXPECT_NEAR(b.ui->_slider->value, 0, 1e-3);
    EXPECT_EQ(b.ui->_healthText->text, "0");
    // Once empty and reading 0 the bar starts no more idle run-downs; the last ones end.
    const size_t before = b.t.world.routines().waitingCount();
    b.t.StepSeconds(1.1);
    EXPECT_LT(b.t.world.routines().waitingCount(), before);
    EXPECT_EQ(b.ui->_healthText->text, "0");
    EXPECT_EQ(b.ui->_healthCount, 0);
}

}  // namespace
