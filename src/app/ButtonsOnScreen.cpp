/*
 * Writes a scene's pressable buttons as a JSON array by walking the active entities depth first.
 * Append() writes the outer brackets and Walk() the entries between them.
 */
#include "app/ButtonsOnScreen.h"

#include <cstdio>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {

// Quotes and backslashes are escaped and control characters dropped, so the name stays a valid
// JSON string.
void AppendName(const std::string& name, std::string& out) {
    out += '"';
    for (const char c : name) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    out += '"';
}

void Walk(const engine::Entity& e, std::string& out) {
    // Returning here hides the whole subtree, as an inactive parent hides its children.
    if (!e.activeSelf()) return;
    const engine::Button* button = e.Get<engine::Button>();
    const engine::RectTransform* rect = e.Get<engine::RectTransform>();
    if (button && rect && button->IsInteractable()) {
        const engine::Vector2 at = rect->ScreenPoint();
        char place[48];
        std::snprintf(place, sizeof place, ",%.4f,%.4f]", at.x / engine::Screen::width(),
                      1 - at.y / engine::Screen::height());
        // The text ends in '[' only before the first entry; later ones follow a ']' and need a
        // comma.
        out += out.back() == '[' ? "[" : ",[";
        AppendName(e.name(), out);
        out += place;
    }
    for (const engine::Transform* child : e.transform().children()) Walk(child->entity(), out);
}

}  // namespace

void ButtonsOnScreen::Append(const engine::Scene& scene, std::string& out) {
    out += '[';
    // Without a screen size the shares would divide by zero, so the array stays empty.
    if (engine::Screen::width() > 0 && engine::Screen::height() > 0) {
        for (const engine::Entity* root : scene.roots()) {
            if (!root->isTemplate()) Walk(*root, out);
        }
    }
    out += ']';
}

}  // namespace app
