/*
 * Forwards preference calls to the store registered for the current world, looked up on each call.
 * The fallback store is built on first use and shared by the worlds that have none, so a value set
 * through one of them is seen by the others.
 */
#include "platform/services/Prefs.h"

#include "platform/core/WorldLocal.h"
#include "platform/services/PrefsStore.h"

namespace engine {
namespace {

WorldLocal<PrefsStore*> stores;

}  // namespace

void Prefs::SetCurrent(PrefsStore* store, World* world) { stores.Of(world ? world : World::Current()) = store; }

PrefsStore& Prefs::Current() {
    static PrefsStore fallback;
    PrefsStore* store = *stores;
    return store != nullptr ? *store : fallback;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }

void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }

bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }

void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }

void Prefs::Commit() { Current().Commit(); }

}  // namespace engine
