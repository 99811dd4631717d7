#pragma once

namespace engine {

// In the web build the data folder lives in memory and is copied to the browser's
// persistent storage by the page (which also loads it before the game starts). Changed()
// tells the page that a committed write is waiting to be copied; the page debounces it. On
// the desktop the files are the storage and this does nothing.
class BrowserStorage {
public:
    static void Changed();
};

}  // namespace engine
