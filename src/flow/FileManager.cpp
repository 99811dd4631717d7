#include "flow/FileManager.h"

#include "platform/services/DataFiles.h"

namespace game {

void FileManager::OnStart() {
    if (engine::DataFiles::Exists(FileName())) {
        Load();
    } else {
        Save();
    }
}

// The file's path is the data folder followed directly by dataPath, whose leading '/' is
// that separator. The data folder takes names relative to itself (an absolute name would
// point outside it), so the separator is dropped here.
std::string_view FileManager::FileName() const {
    std::string_view name = dataPath;
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return name;
}

// The data folder logs every failure as an error itself; the game goes on either way.
void FileManager::Save() { engine::DataFiles::Create(FileName()); }

void FileManager::Load() {
    engine::DataFile file = engine::DataFiles::Open(FileName());
    file.Close();
}

void FileManager::Delete() { engine::DataFiles::Delete(FileName()); }

}  // namespace game
