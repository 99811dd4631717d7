#pragma once
#include <string_view>

namespace engine {

class PrefsStore;
class World;

// Static access to the current world's preferences store, as game scripts read and write
// progress at the point of use. With no current store, a process-wide in-memory store
// answers, so nothing crashes (and nothing is saved). Main thread only.
class Prefs {
public:
    // The store of `world` (or of the current world, or of the process while there is no
    // world). Not owned; pass nullptr before it is destroyed.
    static void SetCurrent(PrefsStore* store, World* world = nullptr);
    // The current store, or the in-memory fallback.
    static PrefsStore& Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // This frame's writes and all before them survive a power cut (PrefsStore::Commit).
    static void Commit();
};

}  // namespace engine
