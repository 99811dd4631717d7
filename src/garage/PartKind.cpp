/*
 * Maps an entity name to the pair of save keys for its part kind through a small prefix table.
 */
#include "garage/PartKind.h"

#include <array>

#include "flow/PrefsKeys.h"

namespace game {

PartKind PartKind::FromName(std::string_view entityName) {
    struct Entry {
        std::string_view prefix;
        PartKind kind;
    };
    static constexpr std::array<Entry, 4> kKinds = {{
        {"Whe", {keys::WheelShield, keys::ActiveWheelPrice}},
        {"Fro", {keys::FrontArmor, keys::ActiveFrontPrice}},
        {"Gun", {keys::Gun, keys::ActiveGunPrice}},
        {"Shi", {keys::SideShield, keys::ActiveShieldPrice}},
    }};
    // A name shorter than three characters gives a shorter prefix that matches no entry. The
    // comparison is case-sensitive, so "gun1" has no kind while "Gun1" does.
    const std::string_view prefix = entityName.substr(0, 3);
    for (const Entry& e : kKinds) {
        if (e.prefix == prefix) return e.kind;
    }
    return {};
}

}  // namespace game
