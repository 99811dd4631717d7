#pragma once
#include "platform/ui/UiElement.h"

namespace engine {

// Alpha and interaction over a whole subtree. Alphas of nested groups multiply. Elements whose
// combined alpha is 0, or under a group that does not block raycasts, receive no pointer
// events and block none; under a non-interactable group, buttons do not react.
class CanvasGroup final : public UiElement {
public:
    UiRole role() const override { return UiRole::Group; }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Fields(FieldVisitor& v) override {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace engine
