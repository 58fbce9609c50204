/*
 * Stores named colours in a small fixed array, searched from the front over the first count_
 * entries.
 */
#include "engine/render/MaterialPropertyBlock.hpp"

#include "engine/core/Log.hpp"

#include <mutex>
#include <set>
#include <string>

namespace engine {

namespace {

// Property names of every block of every world (and thread): a handful, kept for the run.
std::string_view Intern(std::string_view name) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    std::lock_guard lock(mutex);
    auto it = names.find(name);
    // Nodes of a std::set never move, so the returned view stays valid as names are added; the
    // lock covers worlds running on different threads.
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}

}  // namespace

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(std::string_view name) const {
    for (size_t i = 0; i < count_; ++i)
        if (colors_[i].name == name) return &colors_[i];
    return nullptr;
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    if (const Entry* e = Find(name)) {
        // Find returns a const pointer, so its offset in the array gives the writable entry.
        colors_[static_cast<size_t>(e - colors_.data())].value = value;
        return;
    }
    // Checked after the lookup, so a full block still accepts new values for names it holds.
    if (count_ == kMaxColors) {
        Log::Warningf("material property block: no room for \"{}\" (at most {} colours)", name, kMaxColors);
        return;
    }
    colors_[count_++] = {Intern(name), value};
}

Color MaterialPropertyBlock::GetColor(std::string_view name, Color fallback) const {
    const Entry* e = Find(name);
    return e ? e->value : fallback;
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const { return Find(name) != nullptr; }

}  // namespace engine
