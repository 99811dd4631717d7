#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/RectTransform.h"

namespace engine::test {

// A screen-space canvas at the reference resolution, fitted to the window.
inline Entity* MakeCanvas(Scene& scene, const char* name = "Canvas") {
    Entity* e = scene.CreateEntity(name);
    e->Add<RectTransform>();
    e->Add<Canvas>();
    return e;
}

// A centred element of `size` at `position` (canvas units from the parent's centre).
inline Entity* MakeElement(Entity* parent, const char* name, Vector2 position, Vector2 size) {
    Entity* e = parent->scene().CreateEntity(name, parent);
    auto* rt = e->Add<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return e;
}

inline UiImage* MakeImage(Entity* parent, const char* name, Vector2 position, Vector2 size, Color color = Color{}) {
    Entity* e = MakeElement(parent, name, position, size);
    auto* image = e->Add<UiImage>();
    image->color = color;
    return image;
}

// Restores the process-wide screen size after a test that changes it.
struct ScreenSizeGuard {
    ScreenSizeGuard(int width, int height) { Screen::SetSize(width, height); }
    ~ScreenSizeGuard() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

}  // namespace engine::test
