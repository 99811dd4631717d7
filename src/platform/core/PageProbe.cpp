/*
 * Keeps one answer callback and has it refill a shared string on each ask, whose characters an
 * exported C function returns in browser builds.
 */
#include "platform/core/PageProbe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
PageProbe::Answer gAnswer = nullptr;
std::string gText;
}  // namespace

void PageProbe::Set(Answer answer) { gAnswer = answer; }

const char* PageProbe::Ask() {
    gText.clear();
    if (gAnswer) gAnswer(gText);
    return gText.c_str();
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockwreck_probe() { return engine::PageProbe::Ask(); }
#endif
