#include "platform/services/DataFiles.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/services/DataFolder.h"

namespace engine {
namespace {

WorldLocal<const DataFolder*> current;

const DataFolder* Folder(std::string_view name) {
    const DataFolder* folder = *current;
    if (folder == nullptr) Log::Error("No data folder is set; cannot use \"" + std::string(name) + "\"");
    return folder;
}

}  // namespace

void DataFiles::SetCurrent(const DataFolder* folder, World* world) {
    current.Of(world ? world : World::Current()) = folder;
}

const DataFolder* DataFiles::Current() { return *current; }

bool DataFiles::Exists(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr && folder->Exists(name);
}

bool DataFiles::Create(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr && folder->Create(name);
}

DataFile DataFiles::Open(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr ? folder->Open(name) : DataFile();
}

bool DataFiles::Delete(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr && folder->Delete(name);
}

}  // namespace engine
