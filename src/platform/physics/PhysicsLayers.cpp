/*
 * Stores a name and a 32-bit collision mask for each layer, where bit b of row a tells whether a
 * and b touch. Changes are written to both rows, so the table stays symmetric and one row answers
 * for a pair.
 */
#include "platform/physics/PhysicsLayers.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    masks_.fill(kAllLayers);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    static const std::string kNone;
    // Static, so the returned reference outlives the call.
    return IsValid(layer) ? names_[static_cast<size_t>(layer)] : kNone;
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (IsValid(layer)) names_[static_cast<size_t>(layer)] = std::move(name);
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
    if (!IsValid(a) || !IsValid(b)) return;
    auto set = [collide](uint32_t& mask, int layer) {
        mask = collide ? mask | Bit(layer) : mask & ~Bit(layer);
    };
    set(masks_[static_cast<size_t>(a)], b);
    set(masks_[static_cast<size_t>(b)], a);
}

bool PhysicsLayers::LayersCollide(int a, int b) const { return (CollisionMask(a) & Bit(b)) != 0; }

uint32_t PhysicsLayers::CollisionMask(int layer) const {
    return IsValid(layer) ? masks_[static_cast<size_t>(layer)] : 0u;
}

}  // namespace engine
