/*
 * Times the UI's work for one frame without drawing it: layout, pointer routing and building quads
 * for a grid of 100 buttons with a label each. The layout runs first in each iteration, since the
 * passes turned into quads come from it.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// A shop-sized screen: 200 elements, half images and half labels, laid out, hit-tested and
// turned into quads every frame as a windowed run does.
void BM_UiFrame(benchmark::State& state) {
    // The screen size is shared static state, so the end of the function puts the default back for
    // whatever runs next.
    Screen::SetSize(1080, 1920);
    World world;
    Entity* canvas = world.scene().CreateEntity("Canvas");
    canvas->Add<RectTransform>();
    canvas->Add<Canvas>();
    for (int i = 0; i < 100; ++i) {
        Entity* e = world.scene().CreateEntity("Button", canvas);
        auto* rt = e->Add<RectTransform>();
        // Button 37 is column 7 of row 3, so it sits at (250, -250). Cells of 100x150 leave a gap
        // of 10 around the 90x140 buttons.
        rt->anchoredPosition = {static_cast<float>(i % 10) * 100 - 450, static_cast<float>(i / 10) * 150 - 700};
        rt->sizeDelta = {90, 140};
        e->Add<UiImage>();
        Entity* label = world.scene().CreateEntity("Price", e);
        label->Add<RectTransform>()->Stretch();
        label->Add<Text>()->text = std::to_string(i * 5);
    }
    UiSystem& ui = world.System<UiSystem>();
    UiMesh mesh;
    for (auto _ : state) {
        ui.UpdateLayout();
        ui.RoutePointer({{540, 960}, false, false, false});
        // The mesh is reused between iterations; without this the quads would pile up.
        mesh.Clear();
        for (const CanvasPass& pass : ui.layout().passes()) ui.BuildPassGeometry(pass, mesh);
        benchmark::DoNotOptimize(mesh.quads().data());
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}
BENCHMARK(BM_UiFrame);

}  // namespace
}  // namespace engine
