#pragma once

namespace game {

class UpgradeButtonEvent;

// The garage's nine drag members: what each shop item brings to life when it is pulled out of
// the shop (its drag set on the garage controller, the installed part it hides, its spawn point,
// scale and renderers). The sets themselves are the garage controller's editor-set fields.
class ShopDrag {
public:
    // Starts dragging shop item `shopIndex` (0 to 8, the shop order) if its button is unlocked,
    // the drag gate is open and the kind's level is not the part's own; closes the gate. Any
    // other index does nothing.
    static void Start(UpgradeButtonEvent& garage, int shopIndex);

private:
    struct Member;
    static const Member& MemberAt(int shopIndex);
    static void HideInstalled(UpgradeButtonEvent& garage, const Member& member, int level);
};

}  // namespace game
