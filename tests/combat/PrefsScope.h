#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Prefs.h"

namespace combat_test {

// Sets preference keys in the current world's store for one test (create it after the test
// world, before the first step) and deletes them afterwards.
class PrefsScope {
public:
    PrefsScope(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) Set(key, value);
    }
    ~PrefsScope() {
        for (const std::string& key : keys_) engine::Prefs::DeleteKey(key);
    }
    PrefsScope(const PrefsScope&) = delete;
    PrefsScope& operator=(const PrefsScope&) = delete;

    void Set(const char* key, int value) {
        engine::Prefs::SetInt(key, value);
        keys_.emplace_back(key);
    }

private:
    std::vector<std::string> keys_;
};

}  // namespace combat_test
