#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The 32 collision layers: their names and which pairs of layers touch. Every pair touches
// until a scene switches it off. An entity's layer() picks its row; a layer mask is a bit set
// of layers (bit n = layer n).
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    PhysicsLayers();

    // The layer with this name, or -1.
    int NameToLayer(std::string_view name) const;
    // The layer's name, empty for unnamed or out-of-range layers.
    const std::string& LayerToName(int layer) const;
    // Names a layer (out-of-range layers are ignored).
    void SetLayerName(int layer, std::string name);

    // Symmetric; out-of-range layers are ignored (set) or never touch (get).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // The layers that touch `layer`, as a mask (0 for out-of-range layers).
    uint32_t CollisionMask(int layer) const;

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
    static uint32_t Bit(int layer) { return IsValid(layer) ? 1u << layer : 0u; }

private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> masks_;
};

}  // namespace engine
