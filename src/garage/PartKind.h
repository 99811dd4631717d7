#pragma once
#include <string_view>

namespace game {

// A garage part's kind, told by the first three characters of its entity's name: "Whe" wheel
// shields, "Fro" front part, "Gun" gun, "Shi" side armour. Any other name has no kind and
// empty keys.
struct PartKind {
    // The kind's level key ("FrontArmor", ...) and its active-price key ("ActiveFrontPrice", ...).
    std::string_view levelKey;
    std::string_view activePriceKey;

    bool known() const { return !levelKey.empty(); }

    static PartKind FromName(std::string_view entityName);
};

}  // namespace game
