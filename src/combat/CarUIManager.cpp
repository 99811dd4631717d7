#include "combat/CarUIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "combat/ParentCalculater.h"
#include "flow/GameManager.h"
#include "flow/SaturatingAdd.h"
#include "flow/Setting.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {

int64_t DisplayedHealth(const ParentCalculater& car) {
    return static_cast<int64_t>(car._mainList.size()) - car.fakeMinusHealth;
}

engine::Color BarColour(float fraction) {
    if (fraction > 0.7f) return {0, 1, 0, 1};
    if (fraction > 0.4f) return {1, 0.92156863f, 0.015686275f, 1};
    return {1, 0, 0, 1};
}

}  // namespace

void CarUIManager::Fields(engine::FieldVisitor& v) {
    v("_healthText", _healthText);
    v("_parentCalculater", _parentCalculater);
    v("_filledImage", _filledImage);
    v("_mainCamera", _mainCamera);
    v("filledCount", filledCount);
    v("lookCond", lookCond);
    v("_slider", _slider);
    v("_healthCount", _healthCount);
    v("cue", cue);
    v("_cue", _cue);
    v("_cueText", _cueText);
}

void CarUIManager::AppendCue(std::string& label, const ParentCalculater& car, bool cues) {
    const CarUIManager* bar = car._caruimanager.get();
    if (!cues || !bar || bar->cue.empty()) return;
    label.append(bar->cue);
    label.append(" ");
}

bool CarUIManager::ShowCues() { return ReadSetting(settings::ColourBlind) == 1; }

float CarUIManager::HealthFraction(const ParentCalculater& car) {
    const int64_t range = static_cast<int64_t>(car._detailCount) - car.fakeMinusHealth;
    if (range == 0) return 0;
    return static_cast<float>(DisplayedHealth(car)) / static_cast<float>(range);
}

void CarUIManager::OnFrame() {
    ParentCalculater* car = _parentCalculater.get();
    if (!car) return;
    filledCount = HealthFraction(*car);
    if (engine::UiImage* fill = _filledImage.get()) fill->color = BarColour(filledCount);
    if (car->_dieForUi) {
        if (!RunDownOver()) StartRoutine(LerpHealthText());
        _healthCount = 0;
        if (GameManager* manager = GameManager::instance.get()) manager->SortKillCount(false);
    } else {
        const int64_t shown = DisplayedHealth(*car);
        SetText(shown);
        _healthCount = SaturatingCast(shown);
        if (engine::Slider* slider = _slider.get()) slider->value = filledCount;
    }
    if (engine::Entity* badge = _cue.get()) badge->SetActive(ShowCues());
    if (engine::Text* letter = _cueText.get(); letter && letter->text != cue) letter->text = cue;
    if (lookCond) {
        if (engine::Entity* camera = _mainCamera.get()) transform().LookAt(camera->transform().position());
    }
}

// Overlapping runs (one starts every frame while the car is dead) each scale the slider down
// once a frame; the number shows the slider value, rounded half to even.
engine::Routine CarUIManager::LerpHealthText() {
    float e = 0;
    do {
        const float c = std::clamp(e, 0.0f, 1.0f);
        if (engine::Slider* slider = _slider.get()) {
            slider->value *= 1 - c;
            SetText(std::llrint(slider->value));
        } else if (ParentCalculater* car = _parentCalculater.get()) {
            SetText(std::llrint(static_cast<float>(DisplayedHealth(*car)) * (1 - c)));
        }
        e += engine::Time::deltaTime();
        co_await engine::NextFrame();
    } while (e < 1);
    if (engine::Text* label = _healthText.get()) label->text = "0";
}

// Once the slider is empty and the number reads 0 a new run-down would change nothing for its
// whole second (0 scaled stays 0, and nothing else writes a dead car's slider), so none starts:
// six dead cars would otherwise keep some 360 idle runs going every frame.
bool CarUIManager::RunDownOver() const {
    const engine::Slider* slider = _slider.get();
    const engine::Text* label = _healthText.get();
    return slider && slider->value == 0 && (!label || label->text == "0");
}

// Numbers fit the string's inline buffer, so writing one every frame does not allocate.
void CarUIManager::SetText(long long value) {
    engine::Text* label = _healthText.get();
    if (!label) return;
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const std::string_view digits(buffer, static_cast<size_t>(end - buffer));
    if (label->text != digits) label->text.assign(digits);
}

}  // namespace game
