/*
 * Keeps the last few built tiles in one static list, each beside a copy of the boxes and settings
 * it came from. Find and Store hash their input the same way and share one match test, so a tile
 * is returned only for equal input. The list stays in the order of storing, and a lookup does not
 * change that order.
 */
#include "platform/nav/NavMeshCache.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

constexpr size_t kMaxEntries = 4;

struct Entry {
    uint64_t hash;
    std::vector<NavBox> boxes;
    NavBuildSettings settings;
    NavMeshCache::Tile tile;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Xors in one byte and then multiplies, so the order of the bytes matters as well as their values.
void Mix(uint64_t& hash, const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
}

// Box order counts: the same boxes listed differently are another key. A new field in
// NavBuildSettings should be added here too, though Matches would still tell the entries apart.
uint64_t Hash(std::span<const NavBox> boxes, const NavBuildSettings& s) {
    uint64_t hash = 14695981039346656037ull;
    const float settings[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
    Mix(hash, settings, sizeof(settings));
    for (const NavBox& box : boxes) {
        Mix(hash, box.corners.data(), sizeof(Vector3) * box.corners.size());
        const int area = static_cast<int>(box.area);
        Mix(hash, &area, sizeof(area));
    }
    return hash;
}

bool Matches(const Entry& e, uint64_t hash, std::span<const NavBox> boxes, const NavBuildSettings& settings) {
    // The cheap hash test comes first, so the boxes are compared only for a likely match.
    return e.hash == hash && e.settings == settings && std::equal(e.boxes.begin(), e.boxes.end(), boxes.begin(), boxes.end());
}

}  // namespace

NavMeshCache::Tile NavMeshCache::Find(std::span<const NavBox> boxes, const NavBuildSettings& settings) {
    const uint64_t hash = Hash(boxes, settings);
    for (const Entry& e : Entries()) {
        if (Matches(e, hash, boxes, settings)) return e.tile;
    }
    return nullptr;
}

void NavMeshCache::Store(std::span<const NavBox> boxes, const NavBuildSettings& settings, Tile tile) {
    std::vector<Entry>& entries = Entries();
    const uint64_t hash = Hash(boxes, settings);
    // Removing an equal entry first avoids duplicates and makes the new one the youngest. With
    // four others left, the front one, stored longest ago, is dropped.
    std::erase_if(entries, [&](const Entry& e) { return Matches(e, hash, boxes, settings); });
    if (entries.size() >= kMaxEntries) entries.erase(entries.begin());
    entries.push_back({hash, std::vector<NavBox>(boxes.begin(), boxes.end()), settings, std::move(tile)});
}

void NavMeshCache::Clear() { Entries().clear(); }

}  // namespace engine
