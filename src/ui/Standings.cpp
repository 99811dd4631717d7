/*
 * Ranks the match's cars by the health their bars show, writes the order into UI labels, and pays
 * and counts up the reward for the target's rank. Sort and PayReward both begin with Rank, which
 * reorders the manager's PlayerS in place, so index i means rank i for the rows, the end table and
 * FindTarget. FindTarget stores the target's rank in targetIndex, which PayReward uses to pick an
 * amount from coinCollectable. Paying and showing are separate steps: PayReward books the coins
 * through the ledger, and CountUpReward later moves the read-out by the uncounted amount.
 */
#include "ui/Standings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "combat/CarUIManager.h"
#include "combat/ParentCalculater.h"
#include "cosmetics/MaterialChange.h"
#include "flow/CoinManager.h"
#include "flow/GameManager.h"
#include "flow/StandingsBoard.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {

constexpr const char* kPlayerName = "You";
constexpr int kDeadMarkChild = 1;
constexpr int kPlayerMarkChild = 2;

const ParentCalculater* CarAt(const std::vector<engine::Ref<engine::Entity>>& cars, size_t i) {
    const engine::Entity* car = cars[i].get();
    return car ? car->Get<ParentCalculater>() : nullptr;
}

engine::Text* LabelAt(const std::vector<engine::Ref<engine::Entity>>& cells, size_t i) {
    const engine::Entity* cell = cells[i].get();
    return cell ? cell->Get<engine::Text>() : nullptr;
}

// A car without a health bar reads 0 here, while HealthOf gives it the lowest int. Such a car
// therefore ranks below one that really shows 0, yet its row still prints 0.
int ShownHealth(const ParentCalculater& car) {
    const CarUIManager* bar = car._caruimanager.get();
    return bar ? bar->_healthCount : 0;
}

// Appends a decimal number to a label's text; appending to kept storage allocates nothing.
void AppendNumber(std::string& text, long long value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room and its error code needs no check.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, written.ptr);
}

engine::UiImage* ImageOf(const engine::Entity* e) { return e ? e->Get<engine::UiImage>() : nullptr; }

void SetAlpha(engine::UiImage* image, float alpha) {
    if (image) image->color.a = alpha;
}

// Holds no state and only forwards to the static functions, which is why one shared const instance
// can serve every caller of Board.
class UiStandingsBoard final : public StandingsBoard {
public:
    void Sort(GameManager& manager, bool EndList) const override { Standings::Sort(manager, EndList); }
    engine::Routine CountUpReward(GameManager& manager) const override { return Standings::CountUpReward(manager); }
};

}  // namespace

int Standings::HealthOf(const engine::Entity* car) {
    const ParentCalculater* damage = car ? car->Get<ParentCalculater>() : nullptr;
    const CarUIManager* bar = damage ? damage->_caruimanager.get() : nullptr;
    return bar ? bar->_healthCount : std::numeric_limits<int>::min();
}

// Walks body, model and details one link at a time. A break anywhere returns false and leaves out
// unwritten, so callers must test the result before using the colour.
bool Standings::PaintOf(const ParentCalculater& car, engine::Color& out) {
    const engine::Entity* body = car.body.get();
    const engine::Entity* model = body ? body->child(0) : nullptr;
    const engine::Entity* details = model ? model->child(0) : nullptr;
    const MaterialChange* paint = details ? details->Get<MaterialChange>() : nullptr;
    if (!paint || !paint->_material1) return false;
    out = paint->_material1->color;
    return true;
}

void Standings::Rank(std::vector<engine::Ref<engine::Entity>>& cars) {
    // An insertion sort: stable, in place and allocation-free, and a match has a handful of
    // cars. It runs on every hit and every frame of a dead car's health bar.
    for (size_t i = 1; i < cars.size(); ++i) {
        // A copy, not a reference: the shifts below overwrite slot i before the car is put back.
        const engine::Ref<engine::Entity> moving = cars[i];
        const int health = HealthOf(moving.get());
        size_t j = i;
        // The strict comparison keeps ties in order. With healths 50, 80, 80 the first 80 moves
        // ahead of 50, then the second passes 50 but stops behind the first. Using <= would let
        // equal cars swap places on every call.
        while (j > 0 && HealthOf(cars[j - 1].get()) < health) {
            cars[j] = cars[j - 1];
            --j;
        }
        cars[j] = moving;
    }
}

void Standings::Sort(GameManager& manager, bool EndList) {
    Rank(manager.PlayerS);
    if (EndList) {
        FillEndTable(manager);
    } else {
        FillRows(manager);
    }
}

void Standings::FillRows(GameManager& manager) {
    const size_t rows = std::min(manager.texts.size(), manager.PlayerS.size());
    const bool cues = CarUIManager::ShowCues();
    for (size_t i = 0; i < rows; ++i) {
        engine::Text* label = LabelAt(manager.texts, i);
        const ParentCalculater* car = CarAt(manager.PlayerS, i);
        // A skipped row keeps whatever it showed before, and so do labels beyond the number of
        // cars.
        if (!label || !car) continue;
        label->text.clear();
        // The colour-blind cue leads the row: the letter the car's bar and indicator show.
        CarUIManager::AppendCue(label->text, *car, cues);
        label->text.append(car->thisname);
        label->text.append(": ");
        AppendNumber(label->text, ShownHealth(*car));

        // The background is on the label's parent, and the two marks are that parent's children,
        // so a label without a parent still gets its text but no colours or marks.
        const engine::Entity* row = label->entity().parent();
        engine::UiImage* background = ImageOf(row);
        engine::UiImage* playerMark = ImageOf(row ? row->child(kPlayerMarkChild) : nullptr);
        if (car->mainPlayer) {
            SetAlpha(playerMark, 1);
            if (background) background->color = kPlayerRow;
        } else {
            SetAlpha(playerMark, 0);
            engine::Color paint;
            // When the car's paint cannot be found, the background keeps its present colour.
            if (background && PaintOf(*car, paint)) background->color = paint;
        }
        SetAlpha(ImageOf(row ? row->child(kDeadMarkChild) : nullptr), car->_dieForUi ? 1.0f : 0.0f);
    }
}

void Standings::FillEndTable(GameManager& manager) {
    const size_t names = std::min(manager.Endtexts.size(), manager.PlayerS.size());
    for (size_t i = 0; i < names; ++i) {
        engine::Text* label = LabelAt(manager.Endtexts, i);
        const ParentCalculater* car = CarAt(manager.PlayerS, i);
        if (!label || !car) continue;
        label->text = car->thisname;
        // The player is recognised by name here, whereas the in-match rows use the mainPlayer
        // flag. The displayed name and kPlayerName must therefore stay equal for the highlight to
        // appear.
        if (car->thisname == kPlayerName) {
            label->color = kPlayerNameText;
            if (engine::UiImage* cell = ImageOf(label->entity().parent())) cell->color = kPlayerNameCell;
        }
    }
    FindTarget(manager);
    const size_t healths = std::min(manager.Endkilltexts.size(), manager.PlayerS.size());
    for (size_t i = 0; i < healths; ++i) {
        engine::Text* label = LabelAt(manager.Endkilltexts, i);
        const ParentCalculater* car = CarAt(manager.PlayerS, i);
        if (!label || !car) continue;
        label->text.clear();
        AppendNumber(label->text, ShownHealth(*car));
    }
    // Rewards pair with cells by rank alone, so this loop does not look at the cars. An amount of
    // 50 is shown as "+50".
    const size_t rewards = std::min(manager.coinCollectableTexts.size(), manager.coinCollectable.size());
    for (size_t i = 0; i < rewards; ++i) {
        engine::Text* label = LabelAt(manager.coinCollectableTexts, i);
        if (!label) continue;
        label->text = "+";
        AppendNumber(label->text, manager.coinCollectable[i]);
    }
    if (!manager.coinCollectableTexts.empty()) manager.StartRoutine(manager.IncrementCoinCount());
}

void Standings::FindTarget(GameManager& manager) {
    const size_t names = std::min(manager.Endtexts.size(), manager.PlayerS.size());
    for (size_t i = 0; i < names; ++i) {
        const ParentCalculater* car = CarAt(manager.PlayerS, i);
        // There is no break, so the last match wins. Without a match targetIndex keeps its earlier
        // value, and PayReward range-checks it before use.
        if (car && car->thisname == manager.targetname) manager.targetIndex = static_cast<int>(i);
    }
}

void Standings::PayReward(GameManager& manager) {
    // Ranking comes first because FindTarget reads a position in PlayerS, and an outdated order
    // would select another rank's reward.
    Rank(manager.PlayerS);
    FindTarget(manager);
    const int index = manager.targetIndex;
    if (index < 0 || static_cast<size_t>(index) >= manager.coinCollectable.size()) {
        engine::Log::Warning("GameManager: no reward for rank " + std::to_string(index) + "; no coins are paid");
        return;
    }
    if (CoinManager* ledger = manager.coinManager.get()) {
        ledger->PayCountedLater(manager.coinCollectable[static_cast<size_t>(index)]);
    } else {
        engine::Log::Warning("GameManager: no coin ledger; the rank reward is not paid");
    }
}

// The manager is held by reference across the waits, so it must outlive the routine.
engine::Routine Standings::CountUpReward(GameManager& manager) {
    co_await engine::WaitSeconds(0.8);
    const CoinManager* ledger = manager.coinManager.get();
    if (!ledger) co_return;
    int64_t current = ledger->ShownCoins();
    // The goal is fixed once, after the opening wait. With nothing uncounted it equals the start
    // and the loop never runs.
    const int64_t target = current + ledger->Uncounted();
    float elapsed = 0;
    // Each frame closes a growing share of the gap, reaching the target once elapsed is 1.
    while (current < target) {
        const double t = engine::math::Clamp01(elapsed);
        // The share applies to the gap still left, and the cast drops fractions. From 100 towards
        // 150 at t = 0.1 the next figure is 105; from 149 it stays at 149 until t reaches 1, which
        // closes the gap exactly.
        const int64_t next = static_cast<int64_t>(static_cast<double>(current) + static_cast<double>(target - current) * t);
        // Fetched again each pass because the ledger may have gone while the routine was
        // suspended.
        CoinManager* shown = manager.coinManager.get();
        if (!shown) co_return;
        shown->ShowCounted(static_cast<int>(next - current));
        current = next;
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

const StandingsBoard& Standings::Board() {
    static const UiStandingsBoard board;
    return board;
}

}  // namespace game
