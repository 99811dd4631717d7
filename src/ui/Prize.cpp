/*
 * Draws a normal prize's coins, writes them on the label and starts the burst; the label and the
 * burst may each be absent.
 */
#include "ui/Prize.h"

#include <string>

#include "platform/core/Random.h"
#include "ui/SpreadCollectable.h"

namespace game {

void Prize::OnStart() {
    if (type != ChestUI::PrizeType::Normal) return;
    SetCoin();
    if (SpreadCollectable* burst = spreadCollectable.get()) burst->Spawn();
}

void Prize::SetCoin() {
    // The upper bound is left out: 5 and 8 give 5, 6 or 7.
    coin = engine::Random::Range(minRange, maxRange);
    if (engine::Text* label = coinText.get()) label->text = std::to_string(coin);
}

void Prize::SetSpreadTarget(engine::Entity* target) {
    if (SpreadCollectable* burst = spreadCollectable.get()) burst->targetObject = target;
}

}  // namespace game
