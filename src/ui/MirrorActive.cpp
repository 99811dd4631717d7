/*
 * Each late frame gives the target the source's activeInHierarchy, so a hidden ancestor counts
 * too.
 */
#include "ui/MirrorActive.h"

namespace game {

void MirrorActive::OnLateFrame() {
    engine::Entity* from = source.get();
    engine::Entity* to = target.get();
    if (from && to) to->SetActive(from->activeInHierarchy());
}

}  // namespace game
