#pragma once
#include <array>
#include <string_view>

namespace game::garage {

enum class PartSlot { Front, Side, Gun, Wheel };

// One garage shop item, in the shop's fixed order (index i starts drag member i + 1).
struct ShopItem {
    std::string_view title;
    PartSlot slot;
    int level;
    // Energy.
    int price;
    // Picture in the sprite library.
    std::string_view sprite;
    // The dragged part's entity name: its first three letters tell the part kind.
    std::string_view partName;
    // The part's own saved key.
    std::string_view weaponName;
};

// The garage's editor-set catalogue: saws at three levels, side armour, guns and wheel shields
// at two, priced so that the starting 5 energy buys a first saw.
class ShopCatalogue {
public:
    static constexpr int kItems = 9;

    static const std::array<ShopItem, kItems>& Items() {
        static constexpr std::array<ShopItem, kItems> kItems = {{
            {"SAW", PartSlot::Front, 1, 3, "Saw1", "FrontSaw1", "saw1"},
            {"ARMOR", PartSlot::Side, 1, 3, "SideArmor1", "ShieldSide1", "sideArmor1"},
            {"GUN", PartSlot::Gun, 1, 4, "Gun1", "GunTurret1", "gun1"},
            {"WHEELS", PartSlot::Wheel, 1, 3, "WheelShield1", "WheelShields1", "wheelShield1"},
            {"BIG SAW", PartSlot::Front, 2, 5, "Saw2", "FrontSaw2", "saw2"},
            {"HEAVY ARMOR", PartSlot::Side, 2, 5, "SideArmor2", "ShieldSide2", "sideArmor2"},
            {"SPIKES", PartSlot::Wheel, 2, 5, "WheelShield2", "WheelShields2", "wheelShield2"},
            {"TWIN GUN", PartSlot::Gun, 2, 6, "Gun2", "GunTurret2", "gun2"},
            {"MEGA SAW", PartSlot::Front, 3, 8, "Saw3", "FrontSaw3", "saw3"},
        }};
        return kItems;
    }

    static constexpr std::array<int, 10> kEnergyCost = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    // Coins. A career earns about 250 coins a match and spends some 2,400 on parts in all; at
    // 150-750 (3,500 in all) the balance lab's player had all seven steps by match 12 and then
    // piled up 8,000 coins it had no use for. Rising by 300 (8,400 in all), a step comes about
    // every five matches and the seventh at match 37 (level 8; lab medians), so coins buy
    // something until the last part unlocks; the bots' cut by level (BotTuning) follows the
    // steps a player owns.
    static constexpr std::array<int, 7> kHealthCost = {300, 600, 900, 1200, 1500, 1800, 2100};
};

}  // namespace game::garage
