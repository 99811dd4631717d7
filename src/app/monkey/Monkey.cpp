#include "app/monkey/Monkey.h"

#include "app/autopilot/CarOf.h"
#include "app/autopilot/PulledPart.h"
#include "app/autopilot/ResultsButtons.h"
#include "app/autopilot/VisiblePoint.h"
#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "flow/PanelManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "scenes/garage/ShopCatalogue.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/PausePanel.h"

namespace app {

using engine::Vector2;

namespace {

bool Shown(const engine::Ref<engine::Entity>& panel) {
    const engine::Entity* e = panel.get();
    return e && e->activeInHierarchy();
}

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

uint64_t Mix(uint64_t h, float v) { return Mix(h, static_cast<uint64_t>(static_cast<int64_t>(v * 4))); }

// The player's car and at least one bot still drive: there is a match to play.
bool MatchGoesOn(const game::GameManager& manager) {
    bool player = false, bot = false;
    for (const auto& root : manager.PlayerS) {
        const game::ParentCalculater* car = CarOf(root);
        if (!car || car->_dieForUi) continue;
        (car->mainPlayer ? player : bot) = true;
    }
    return player && bot;
}


// A player who pressed RESUME waits for its 3-2-1.
bool ResumeCounting() {
    const game::PausePanel* pause = game::PausePanel::Instance();
    const engine::Entity* countdown = pause ? pause->countdown.get() : nullptr;
    return countdown && countdown->activeInHierarchy();
}

// The button a player heading on would press: on the pause panel RESUME (STAY when asked
// whether to leave), after a match the next results button.
const engine::Button* HeadingOn() {
    if (const game::PausePanel* pause = game::PausePanel::Instance()) {
        for (const auto* holder : {pause->confirm.get(), pause->panel.get()}) {
            if (!holder || !holder->activeInHierarchy()) continue;
            const engine::Entity* button = holder->FindChild(holder == pause->confirm.get() ? "Stay" : "Resume");
            return button ? button->Get<engine::Button>() : nullptr;
        }
    }
    const game::GameManager* manager = game::GameManager::Instance();
    return manager && manager->CheckState(game::GameState::Pause) ? ResultsButtons::Next(*manager).button : nullptr;
}

}  // namespace

Monkey::Monkey(engine::World& world, uint32_t seed)
    : world_(world), finger_(world.System<engine::InputSystem>()), autopilot_(world), random_(seed) {}

void Monkey::Update() {
    clock_ += kFrameSeconds;
    Notice();
    if (gesture_.active()) {
        if (guiding_ && gesture_.lifting()) GuidePulledPart();
        gesture_.Advance(finger_);
        return;
    }
    guiding_ = false;
    const double now = clock_;
    const game::GameManager* manager = game::GameManager::Instance();
    if (manager && manager->CheckState(game::GameState::Play) && MatchGoesOn(*manager) && !world_.paused()) {
        if (now < driveUntil_) {
            autopilot_.Update();
            return;
        }
        // Mostly the stick goes to the autopilot, so matches are won and lost as a player
        // would; now and then a random gesture lands in the middle of the match.
        if (random_.NextFloat01() < 0.8f) {
            driveUntil_ = now + random_.Range(2.0f, 8.0f);
            autopilot_.Update();
            return;
        }
        autopilot_.LetGo();
        driveUntil_ = -1;
    } else if (now < driveUntil_ || ResumeCounting()) {
        return;  // resting between gestures, or while the match counts down to go on
    }
    Choose();
    if (gesture_.active()) gesture_.Advance(finger_);
    driveUntil_ = now + random_.Range(0.05f, 0.8f);
}

void Monkey::Notice() {
    const double now = clock_;
    if (world_.sceneLoadCount() != sceneLoads_) {
        sceneLoads_ = world_.sceneLoadCount();
        ++reached_[world_.scene().name()];
        gesture_ = Gesture();
        guiding_ = false;
        finger_.Lift();
        autopilot_.LetGo();
        driveUntil_ = -1;
        resultsShown_ = chestShown_ = false;
        sameSince_ = now;
        reportedStuck_ = false;
    }
    const game::GameManager* manager = game::GameManager::Instance();
    const game::PanelManager* panels = manager ? manager->panelManager.get() : nullptr;
    if (panels) {
        const bool results = Shown(panels->levelCompletePanel) || Shown(panels->gameOverPanel);
        const bool chest = Shown(panels->chestPanel);
        if (results && !resultsShown_) ++reached_["results"];
        if (chest && !chestShown_) ++reached_["chest room"];
        resultsShown_ = results;
        chestShown_ = chest;
    }
    if (now - lastLook_ < 1) return;
    lastLook_ = now;
    const uint64_t digest = ScreenDigest();
    if (digest != digest_) {
        digest_ = digest;
        sameSince_ = now;
        reportedStuck_ = false;
    } else if (!reportedStuck_ && now - sameSince_ >= kStuckSeconds) {
        reportedStuck_ = true;
        stuck_.push_back({now, world_.scene().name()});
    }
}

// What a screenshot would show, roughly: where the camera looks from, where the cars are,
// and every visible label and button. Unchanged for a minute means nothing is happening.
uint64_t Monkey::ScreenDigest() {
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, static_cast<uint64_t>(world_.sceneLoadCount()));
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 p = camera->transform().position();
        h = Mix(Mix(Mix(h, p.x), p.y), p.z);
    }
    if (const game::GameManager* manager = game::GameManager::Instance()) {
        h = Mix(h, static_cast<uint64_t>(manager->gameState));
        for (const auto& root : manager->PlayerS) {
            const game::ParentCalculater* car = CarOf(root);
            if (const engine::Entity* body = car ? car->body.get() : nullptr) {
                const engine::Vector3 p = body->transform().position();
                h = Mix(Mix(h, p.x), p.z);
            }
        }
    }
    labels_.clear();
    for (const engine::Entity* root : world_.scene().roots()) root->GetAllInChildren(labels_);
    for (const engine::Text* label : labels_) {
        for (char c : label->text) h = Mix(h, static_cast<uint64_t>(static_cast<unsigned char>(c)));
        if (const auto* rect = label->entity().Get<engine::RectTransform>()) {
            const Vector2 at = rect->ScreenPoint();
            h = Mix(Mix(h, at.x), at.y);
        }
    }
    return h;
}

void Monkey::Choose() {
    const bool garage = world_.scene().name() == "Upgrade";
    const float roll = random_.NextFloat01();
    if (garage && roll < 0.3f && PullShopItem()) return;
    if (roll < 0.65f) {
        TapButton();
    } else if (roll < 0.8f) {
        TapAnywhere();
    } else if (roll < 0.9f) {
        Drag(100, 900, random_.Range(5, 40));
    } else {
        Drag(300, 900, random_.Range(2, 6));  // a swipe
    }
    if (!gesture_.active()) TapAnywhere();
}


// Most taps on the pause panel and half those after a match go to the button a player heading
// on would press: the matches are played out and the chest room is reached as well as the
// garage and the replays.
void Monkey::TapButton() {
    const engine::Button* button = nullptr;
    if (random_.NextFloat01() < (world_.paused() ? 0.8f : 0.5f)) button = HeadingOn();
    if (!button) {
        buttons_.clear();
        for (const engine::Entity* root : world_.scene().roots()) root->GetAllInChildren(buttons_);
        std::erase_if(buttons_, [](const engine::Button* b) { return !b->IsInteractable(); });
        if (buttons_.empty()) return;
        button = buttons_[random_.Range(0, static_cast<int>(buttons_.size()))];
    }
    const Vector2 aim(random_.Range(0.2f, 0.8f), random_.Range(0.2f, 0.8f));
    if (auto at = VisiblePoint(world_.System<engine::UiSystem>(), button->entity(), aim)) {
        gesture_ = Gesture(*at);
        gesture_.AddLeg(*at, random_.Range(1, 5));
    }
}

void Monkey::TapAnywhere() {
    const Vector2 at = RandomPoint();
    gesture_ = Gesture(at);
    gesture_.AddLeg(at, random_.Range(1, 8));
}

void Monkey::Drag(float minLength, float maxLength, int frames) {
    const Vector2 from = RandomPoint();
    const Vector2 to = from + random_.InsideUnitCircle() * random_.Range(minLength, maxLength);
    gesture_ = Gesture(from);
    gesture_.AddLeg(to, frames);
    gesture_.AddLeg(to, random_.Range(1, 10));
}

// Presses a shop button and pulls up, as a player starts to drag a part out of the shop;
// once the part is out, GuidePulledPart steers it towards its place.
bool Monkey::PullShopItem() {
    std::vector<engine::Entity*> shop;
    for (int i = 1; i <= game::garage::ShopCatalogue::kItems; ++i) {
        engine::Entity* e = world_.scene().Find("ShopButton" + std::to_string(i));
        if (e && e->activeInHierarchy()) shop.push_back(e);
    }
    if (shop.empty()) return false;
    engine::Entity* button = shop[random_.Range(0, static_cast<int>(shop.size()))];
    const auto at = VisiblePoint(world_.System<engine::UiSystem>(), *button, Vector2(0.5f, 0.5f));
    if (!at) return false;
    gesture_ = Gesture(*at);
    gesture_.AddLeg(*at + Vector2(random_.Range(-10.0f, 10.0f), random_.Range(50.0f, 90.0f)), 3);
    gesture_.AddLeg(*at + Vector2(0, 70), 24);
    guiding_ = true;
    return true;
}

void Monkey::GuidePulledPart() {
    guiding_ = false;
    if (const std::optional<Vector2> place = PulledPartPlace(world_, finger_.position())) {
        // A player's aim is rough: now and then the drop misses its place.
        const Vector2 to = *place + random_.InsideUnitCircle() * 40.0f;
        gesture_.AddLeg(to, random_.Range(8, 20));
        gesture_.AddLeg(to, 6);
    }
}

Vector2 Monkey::RandomPoint() {
    return {random_.Range(0.0f, static_cast<float>(engine::Screen::width())),
            random_.Range(0.0f, static_cast<float>(engine::Screen::height()))};
}

}  // namespace app
