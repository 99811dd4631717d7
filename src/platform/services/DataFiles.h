#pragma once
#include <string_view>

#include "platform/services/DataFile.h"

namespace engine {

class World;

class DataFolder;

// Static access to the current world's data folder for game scripts. With no current
// folder every call logs an error and fails, unless the world keeps its services in memory
// (a replay, a test): then there are simply no files, nothing exists, creating and deleting
// keep nothing and succeed, and opening finds nothing, with nothing logged. Main thread only.
class DataFiles {
public:
    // The folder is not owned, and is the current world's (or `world`'s) only; pass nullptr
    // before it is destroyed. Ends the in-memory mode.
    static void SetCurrent(const DataFolder* folder, World* world = nullptr);
    // No folder, by choice: the services of the current world (or of `world`) are in memory.
    static void SetInMemory(World* world = nullptr);
    static const DataFolder* Current();

    static bool Exists(std::string_view name);
    static bool Create(std::string_view name);
    static DataFile Open(std::string_view name);
    static bool Delete(std::string_view name);
};

}  // namespace engine
