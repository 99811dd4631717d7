#include "platform/services/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void BrowserStorage::Changed() {
#ifdef __EMSCRIPTEN__
    // The page's write-back hook (see web/storage.js); absent when run outside the page.
    EM_ASM({
        if (Module["dataChanged"]) Module["dataChanged"]();
    });
#endif
}

}  // namespace engine
