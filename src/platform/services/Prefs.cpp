#include "platform/services/Prefs.h"

#include "platform/services/PrefsStore.h"

namespace engine {
namespace {

PrefsStore* currentStore = nullptr;

}  // namespace

void Prefs::SetCurrent(PrefsStore* store) { currentStore = store; }

PrefsStore& Prefs::Current() {
    static PrefsStore fallback;
    return currentStore != nullptr ? *currentStore : fallback;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }

void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }

bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }

void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }

void Prefs::Commit() { Current().Commit(); }

}  // namespace engine
