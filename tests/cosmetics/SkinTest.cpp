/*
 * Checks how the selected skin reaches the elements that carry a Skin component: pictures take a
 * sprite and its size, the label takes a colour. SkinWorld describes the scene, and each test
 * calls Start and runs a frame before it looks or changes anything. ChangeSkin saves the index and
 * the elements follow through the static OnChange event, without waiting for another frame.
 */
#include "cosmetics/Skin.h"

#include <gtest/gtest.h>

#include "cosmetics/SkinManager.h"
#include "flow/FlowWorld.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

using game::ColorType;
using game::Skin;
using game::SkinData;
using game::SkinManager;
using game::SpriteType;
using game::UIType;
using engine::SpriteLibrary;

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kLabelGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

// The skins share no sprite name or colour, so a check on one element tells which skin dressed it.
// In each entry the first sprite goes to the Play picture and the last one to the coin.
std::vector<SkinData> ThreeSkins() {
    return {{"A", SpriteLibrary::Get("ArrowRight"), nullptr, SpriteLibrary::Get("Coin"), kRed},
            {"B", SpriteLibrary::Get("Gear"), nullptr, SpriteLibrary::Get("Energy"), kLabelGreen},
            {"C", SpriteLibrary::Get("Key"), nullptr, SpriteLibrary::Get("Chest"), kBlue}};
}

// A manager with three skins and three dressed elements: the Play picture, the coin (both
// 56 units square until dressed) and the Play button's label.
struct SkinWorld : flow_test::FlowWorld {
    SkinManager* manager = nullptr;
    engine::UiImage* play = nullptr;
    engine::UiImage* coin = nullptr;
    engine::Text* label = nullptr;

    // The list is captured by value because the build function runs only in Start, when the
    // constructor's argument is gone. By then the member pointers have also had their null
    // initialisers, so the values stored here are kept.
    explicit SkinWorld(std::vector<SkinData> skins = ThreeSkins())
        : FlowWorld([this, skins](engine::Scene& s) {
              engine::Entity* holder = s.CreateEntity("SkinManager");
              // Switched off until the list is filled, so that the manager does not wake with no
              // skins.
              holder->SetActive(false);
              manager = holder->Add<SkinManager>();
              manager->skins = skins;
              holder->SetActive(true);
              play = Picture(s, "Play", SpriteType::PlayButton);
              coin = Picture(s, "Coin", SpriteType::Coin);
              engine::Entity* text = s.CreateEntity("PlayLabel");
              label = text->Add<engine::Text>();
              auto* skin = text->Add<Skin>();
              skin->uiType = UIType::Text;
              skin->colorType = ColorType::PlayButton;
          }) {}

    static engine::UiImage* Picture(engine::Scene& s, const char* name, SpriteType type) {
        engine::Entity* e = s.CreateEntity(name);
        e->Add<engine::RectTransform>()->sizeDelta = {56, 56};
        auto* image = e->Add<engine::UiImage>();
        auto* skin = e->Add<Skin>();
        skin->uiType = UIType::Sprite;
        skin->spriteType = type;
        return image;
    }
    static engine::Vector2 Size(const engine::UiImage* image) {
        return image->entity().Get<engine::RectTransform>()->sizeDelta;
    }
};

TEST(SkinTest, ASceneStartsOnSkinZeroWhateverWasSaved) {
    SkinWorld w;
    // Written before Start, so the scene is created with index 2 saved and has to replace it with
    // 0.
    engine::Prefs::SetInt(game::keys::SkinIndex, 2);
    w.Start();
    w.Step();
    // The fallback of -1 keeps a missing key from passing as a saved 0.
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::SkinIndex, -1), 0);
    EXPECT_EQ(w.play->sprite, SpriteLibrary::Get("ArrowRight"));
    EXPECT_EQ(w.coin->sprite, SpriteLibrary::Get("Coin"));
    EXPECT_EQ(w.label->color, kRed);
    EXPECT_EQ(SkinWorld::Size(w.coin), SpriteLibrary::Get("Coin")->size());
}

TEST(SkinTest, ChangeSkinDressesEverySubscribedElementAtOnceEvenHiddenOnes) {
    SkinWorld w;
    w.Start();
    w.Step();
    // Hidden before the change, and no frame runs after it: the coin must still be subscribed
    // while inactive and be dressed within the ChangeSkin call.
    w.coin->entity().SetActive(false);
    w.manager->ChangeSkin(1);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::SkinIndex, -1), 1);
    EXPECT_EQ(w.play->sprite, SpriteLibrary::Get("Gear"));
    EXPECT_EQ(w.coin->sprite, SpriteLibrary::Get("Energy"));
    EXPECT_EQ(SkinWorld::Size(w.coin), SpriteLibrary::Get("Energy")->size());
    EXPECT_EQ(w.label->color, kLabelGreen);
}

TEST(SkinTest, ASecondManagerDestroysItsOwnEntityAndTheFirstStays) {
    SkinWorld w;
    w.Start();
    w.Step();
    engine::Entity* second = w.scene().CreateEntity("SecondSkinManager");
    second->Add<SkinManager>();
    w.Step();
    EXPECT_EQ(w.scene().Find("SecondSkinManager"), nullptr);
    EXPECT_EQ(SkinManager::Instance(), w.manager);
}

// The store can be edited, and a bad index must neither crash nor be saved.
TEST(SkinTest, AnIndexThatNamesNoSkinChangesNothing) {
    SkinWorld w;
    w.Start();
    w.Step();
    // Moves away from skin 0 first, so that a bad index falling back to 0 would be noticed.
    w.manager->ChangeSkin(2);
    engine::LogCapture log;
    // With three skins the valid indices are 0 to 2, so these are the nearest bad values on either
    // side, and each one logs a warning.
    for (int bad : {3, -1}) w.manager->ChangeSkin(bad);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::SkinIndex, -1), 2);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 2);

    // Writes the key directly, past the check in ChangeSkin. SelectedSkin then finds no skin for
    // 7, and raising the event must leave the elements in the look of skin 2.
    engine::Prefs::SetInt(game::keys::SkinIndex, 7);
    EXPECT_EQ(w.manager->SelectedSkin(), nullptr);
    SkinManager::OnChange->Raise();
    EXPECT_EQ(w.coin->sprite, SpriteLibrary::Get("Chest"));
    EXPECT_EQ(w.label->color, kBlue);
}

TEST(SkinTest, AManagerWithoutSkinsLeavesTheElementsAsTheyAre) {
    SkinWorld w(std::vector<SkinData>{});
    w.Start();
    w.Step();
    // Index 0 names no skin in an empty list either, so the picture keeps its null sprite and its
    // 56 unit size.
    EXPECT_EQ(w.coin->sprite, nullptr);
    EXPECT_EQ(SkinWorld::Size(w.coin), engine::Vector2(56, 56));
}

TEST(SkinTest, ADestroyedElementLeavesTheChangeEvent) {
    SkinWorld w;
    w.Start();
    w.Step();
    // Compared as a difference, so the test does not depend on how many other subscribers the
    // event has.
    const size_t subscribed = SkinManager::OnChange->subscriberCount();
    engine::Destroy(&w.coin->entity());
    w.Step();
    EXPECT_EQ(SkinManager::OnChange->subscriberCount(), subscribed - 1);
    // Raises the event once more after the coin is gone; a handler left behind would now run for a
    // destroyed element.
    w.manager->ChangeSkin(1);
    EXPECT_EQ(w.play->sprite, SpriteLibrary::Get("Gear"));
}

}  // namespace
