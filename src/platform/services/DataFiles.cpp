/*
 * Forwards file calls by name to the folder of the current world, looked up again on each call. A
 * world is in one of three states: a folder is set, it has none by choice, or nothing was set, and
 * only the last logs an error.
 */
#include "platform/services/DataFiles.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/services/DataFolder.h"

namespace engine {
namespace {

// Each world's: its folder, or none by choice (its services are in memory).
struct Place {
    const DataFolder* folder = nullptr;
    bool inMemory = false;
};
WorldLocal<Place> folders;

const DataFolder* Folder(std::string_view name) {
    const Place& place = *folders;
    if (place.folder == nullptr && !place.inMemory) Log::Error("No data folder is set; cannot use \"" + std::string(name) + "\"");
    return place.folder;
}

}  // namespace

void DataFiles::SetCurrent(const DataFolder* folder, World* world) {
    // Replaces the whole Place, so passing nullptr also clears inMemory and later calls log again.
    folders.Of(world ? world : World::Current()) = {folder, false};
}

void DataFiles::SetInMemory(World* world) {
    folders.Of(world ? world : World::Current()) = {nullptr, true};
}

const DataFolder* DataFiles::Current() { return folders->folder; }

bool DataFiles::Exists(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr && folder->Exists(name);
}

bool DataFiles::Create(std::string_view name) {
    const DataFolder* folder = Folder(name);
    // Without a folder the flag decides: true in memory, false after Folder() has logged.
    return folder != nullptr ? folder->Create(name) : folders->inMemory;
}

DataFile DataFiles::Open(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr ? folder->Open(name) : DataFile();
}

bool DataFiles::Delete(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr ? folder->Delete(name) : folders->inMemory;
}

}  // namespace engine
