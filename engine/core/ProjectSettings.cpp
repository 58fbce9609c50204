/*
 * Looks up layers, tags and scenes by linear search and keeps the layer collision matrix as one
 * 32-bit row per layer.
 */
#include "engine/core/ProjectSettings.hpp"

#include <algorithm>

namespace engine {

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers[i] == name) return i;
    return -1;
}

std::string_view ProjectSettings::LayerToName(int layer) const {
    return layer >= 0 && layer < kLayerCount ? std::string_view(layers[layer]) : std::string_view{};
}

LayerMask ProjectSettings::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask m;
    // Names on layers 0 and 3 give bits 1 | 8 = 9; an empty list gives an empty mask.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m.bits |= 1u << l;
    return m;
}

bool ProjectSettings::IsTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

// The result points into scenes, so it holds only until that vector changes.
const SceneEntry* ProjectSettings::FindScene(std::string_view name) const {
    for (auto& s : scenes)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneEntry* ProjectSettings::SceneAt(int buildIndex) const {
    for (auto& s : scenes)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return collides_[a] >> b & 1u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    // Writes both rows to keep the matrix symmetric: parting layers 3 and 5 clears bit 5 of row 3
    // and bit 3 of row 5.
    auto set = [collide](uint32_t& row, int bit) { row = collide ? row | (1u << bit) : row & ~(1u << bit); };
    set(collides_[a], b);
    set(collides_[b], a);
}

}  // namespace engine
