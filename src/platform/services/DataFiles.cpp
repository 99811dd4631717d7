#include "platform/services/DataFiles.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace engine {
namespace {

const DataFolder* currentFolder = nullptr;
bool inMemory = false;

const DataFolder* Folder(std::string_view name) {
    if (currentFolder == nullptr && !inMemory) Log::Error("No data folder is set; cannot use \"" + std::string(name) + "\"");
    return currentFolder;
}

}  // namespace

void DataFiles::SetCurrent(const DataFolder* folder) {
    currentFolder = folder;
    inMemory = false;
}

void DataFiles::SetInMemory() {
    currentFolder = nullptr;
    inMemory = true;
}

const DataFolder* DataFiles::Current() { return currentFolder; }

bool DataFiles::Exists(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr && folder->Exists(name);
}

bool DataFiles::Create(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr ? folder->Create(name) : inMemory;
}

DataFile DataFiles::Open(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr ? folder->Open(name) : DataFile();
}

bool DataFiles::Delete(std::string_view name) {
    const DataFolder* folder = Folder(name);
    return folder != nullptr ? folder->Delete(name) : inMemory;
}

}  // namespace engine
