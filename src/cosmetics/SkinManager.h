#pragma once
#include <vector>

#include "cosmetics/SkinData.h"
#include "flow/GameEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/core/WorldUnique.h"
#include "platform/core/WorldLocal.h"

namespace game {

// The skins of a scene and the selected one ("SkinIndex"). Unique per scene through
// `instance`; a second one destroys its own entity on creation. Creation selects skin 0
// again. Skin elements follow the selection through the world's OnChange, which outlives
// scenes: its subscribers unsubscribe on destruction.
class SkinManager : public engine::Script {
public:
    static engine::WorldUnique<SkinManager> instance;
    static SkinManager* Instance() { return instance.get(); }
    // Raised after every skin change.
    static engine::WorldLocal<GameEvent> OnChange;

    std::vector<SkinData> skins;

    void OnCreate() override;

    // skins["SkinIndex"], or null (with a warning) when the saved index names no skin: the
    // store can be edited, and a scene may have no skins at all.
    const SkinData* SelectedSkin() const;
    // Selects skin `index` and raises OnChange. An index that names no skin is refused with
    // a warning and changes nothing, so the saved selection always names a skin.
    void ChangeSkin(int index);
};

}  // namespace game
