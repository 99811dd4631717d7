#pragma once
#include <string_view>

#include "platform/services/DataFile.h"

namespace engine {

class World;

class DataFolder;

// Static access to the current world's data folder for game scripts. With no current
// folder every call logs an error and fails. Main thread only.
class DataFiles {
public:
    // The folder is not owned, and is the current world's (or `world`'s) only; pass nullptr before it is destroyed.
    static void SetCurrent(const DataFolder* folder, World* world = nullptr);
    static const DataFolder* Current();

    static bool Exists(std::string_view name);
    static bool Create(std::string_view name);
    static DataFile Open(std::string_view name);
    static bool Delete(std::string_view name);
};

}  // namespace engine
