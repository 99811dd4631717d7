#include "combat/OffScreen.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "combat/CarUIManager.h"
#include "combat/OffScreensCameraScript.h"
#include "combat/ParentCalculater.h"
#include "cosmetics/MaterialChange.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldBounds.h"

namespace game {

void OffScreen::OnStart() {
    if (OffScreensCameraScript* tracker = OffScreensCameraScript::Instance()) tracker->Register(this);
    TakePaintColour();
    // Each marker measures its car on a frame of its own: walking the blocks of six cars at
    // once made the arena's first frame long. Until then the camera tests the car's blocks.
    StartRoutine(MeasureOnItsTurn());
    if (!Car()) engine::Log::Warning("OffScreen: '" + entity().name() + "' is not a grandchild of a car root; it shows no health");
}

void OffScreen::TakePaintColour() {
    const engine::Entity* holder = entity().parent();
    const engine::Entity* model = holder ? holder->child(0) : nullptr;
    const engine::Entity* details = model ? model->child(0) : nullptr;
    const MaterialChange* paint = details ? details->Get<MaterialChange>() : nullptr;
    if (!paint || !paint->_material1) {
        engine::Log::Warning("OffScreen: no car paint found on '" + entity().name() + "'; the icon stays white");
        return;
    }
    Color1 = paint->_material1->color;
}

engine::Routine OffScreen::MeasureOnItsTurn() {
    co_await engine::WaitTurn();
    MeasureCar();
}

// Once, in the countdown: the cars' blocks keep still in the body's space, and a car that
// loses some stays inside its first boxes.
void OffScreen::MeasureCar() {
    const engine::Entity* body = entity().parent();
    if (!body) return;
    const engine::Matrix4 toBody = body->transform().worldToLocal();
    std::vector<engine::MeshRenderer*> renderers;
    body->GetAllInChildren(renderers);
    std::vector<engine::Bounds> boxes;
    boxes.reserve(renderers.size());
    engine::Bounds whole;
    for (const engine::MeshRenderer* r : renderers) {
        if (!r->mesh() || !r->isActiveAndEnabled()) continue;
        boxes.push_back(engine::WorldBounds(r->mesh()->bounds(), toBody * r->transform().localToWorld()));
        if (boxes.size() == 1) whole = boxes.back();
        else whole.Encapsulate(boxes.back());
    }
    // Two cells across, two up and four along the car.
    const engine::Vector3 cells(2, 2, 4);
    std::array<bool, kCarCells> used{};
    std::array<engine::Bounds, kCarCells> parts;
    const engine::Vector3 size = glm::max(whole.size(), engine::Vector3(1e-6f));
    for (const engine::Bounds& box : boxes) {
        const engine::Vector3 at =
            glm::clamp(glm::floor((box.center - whole.min()) / size * cells), engine::Vector3(0), cells - 1.0f);
        const auto cell = static_cast<size_t>(at.x + 2 * at.y + 4 * at.z);
        if (used[cell]) parts[cell].Encapsulate(box);
        else parts[cell] = box;
        used[cell] = true;
    }
    carPartCount_ = 0;
    for (size_t cell = 0; cell < parts.size(); ++cell) {
        if (used[cell]) carParts_[carPartCount_++] = parts[cell];
    }
}

ParentCalculater* OffScreen::Car() const {
    const engine::Entity* holder = entity().parent();
    const engine::Entity* root = holder ? holder->parent() : nullptr;
    return root ? root->Get<ParentCalculater>() : nullptr;
}

bool OffScreen::CarDead() const {
    const ParentCalculater* car = Car();
    return car && car->_dieForUi;
}

void OffScreen::OnFrame() {
    const ParentCalculater* car = Car();
    if (!car) return;
    const int64_t health = static_cast<int64_t>(car->_mainList.size()) - car->fakeMinusHealth;
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, health);
    // Assigning reuses the string's storage, so the per-frame refresh does not allocate.
    TextToDisplay.clear();
    CarUIManager::AppendCue(TextToDisplay, *car, CarUIManager::ShowCues());
    TextToDisplay.append(buffer, written.ptr);
    if (car->_dieForUi) {
        // Destruction waits for the frame's end; disabled, the indicator is not drawn meanwhile.
        SetEnabled(false);
        engine::Destroy(&entity());
    }
}

}  // namespace game
