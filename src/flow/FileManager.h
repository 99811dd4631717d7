#pragma once
#include <string>
#include <string_view>

#include "platform/core/Script.h"

namespace game {

// Keeps the empty save file "/file.data" in the player's data folder: created the first
// time, afterwards only opened and closed. It holds no data; all progress is in the
// preferences store. Failures are logged as errors and the game goes on.
class FileManager : public engine::Script {
private:
    std::string dataPath = "/file.data";

public:
    void OnStart() override;

    // Creates the file empty, replacing any existing one.
    void Save();
    // Opens the existing file and closes it at once.
    void Load();
    void Delete();

private:
    std::string_view FileName() const;
};

}  // namespace game
