/*
 * Builds one JSON object from the running match, the held garage part and the scene's buttons.
 * Describe() calls the parts in order, and a part with nothing to tell adds nothing. It reads the
 * current world, manager, camera and input and keeps no state of its own.
 */
#include "app/CarsOnScreen.h"

#include <cstdio>
#include <optional>

#include "app/ButtonsOnScreen.h"
#include "app/autopilot/CarOf.h"
#include "app/autopilot/PulledPart.h"
#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace app {

void CarsOnScreen::Describe(std::string& out) {
    // The optional parts end in a comma and "buttons" is written last in any case, so the object
    // stays valid: with no world it is {"buttons":[]}.
    out = "{";
    AppendCars(out);
    engine::World* world = engine::World::Current();
    if (world) AppendPullTo(*world, out);
    out += "\"buttons\":";
    if (world) ButtonsOnScreen::Append(world->scene(), out);
    else out += "[]";
    out += '}';
}

void CarsOnScreen::AppendPullTo(engine::World& world, std::string& out) {
    const engine::Vector3 finger = engine::Input::mousePosition();
    const std::optional<engine::Vector2> place = PulledPartPlace(world, {finger.x, finger.y});
    if (!place || !(engine::Screen::width() > 0 && engine::Screen::height() > 0)) return;
    char text[64];
    std::snprintf(text, sizeof text, "\"pullTo\":[%.4f,%.4f],", place->x / engine::Screen::width(),
                  1 - place->y / engine::Screen::height());
    out += text;
}

void CarsOnScreen::AppendCars(std::string& out) {
    const game::GameManager* manager = game::GameManager::Instance();
    const engine::Camera* camera = engine::Camera::main();
    // With no camera the rect is empty, so the size test below also guards the later uses of
    // camera.
    const engine::ScreenRect screen = camera ? camera->pixelRect() : engine::ScreenRect{};
    if (!manager || !(screen.width > 0 && screen.height > 0)) return;
    std::string self = "null";
    std::string bots;
    for (const auto& root : manager->PlayerS) {
        const game::ParentCalculater* car = CarOf(root);
        if (!car) continue;
        const engine::Vector3 at = camera->WorldToScreenPoint(DrivenTransform(*car).position());
        // Shares are taken of the camera's own rect, and y is flipped: 240 up in a rect 960 high
        // gives 0.75.
        const double x = (at.x - screen.x) / screen.width;
        const double y = 1 - (at.y - screen.y) / screen.height;
        char text[64];
        // Without a main player's car, self stays null.
        if (car->mainPlayer) {
            std::snprintf(text, sizeof text, "[%.4f,%.4f]", x, y);
            self = text;
        } else {
            std::snprintf(text, sizeof text, "%s[%.4f,%.4f,%d]", bots.empty() ? "" : ",", x, y, car->_dieForUi ? 0 : 1);
            bots += text;
        }
    }
    char time[48];
    std::snprintf(time, sizeof time, "\"time\":%.3f,\"self\":", engine::Time::timeAsDouble());
    out += time + self + ",\"bots\":[" + bots + "],";
}

}  // namespace app
