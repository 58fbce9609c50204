/*
 * Draws the enabled canvases from flat lists and remakes those lists only when they no longer
 * match the trees. Add and Remove just edit canvases_ and set a flag; the next Refresh, reached
 * through ForEachElement or Shows, lets Stale compare and Rebuild run if needed. Rebuild sorts
 * shown_, walks each canvas with Visit to fill elements_ and graphics_, then derives live_ and
 * effects_ from the elements.
 */
#include "engine/ui/UISystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>

namespace engine {

UISystem::UISystem(World& world) : Subsystem(world) { world.GetSubsystem<RenderSystem>().AddLayer(*this); }

void UISystem::Add(Canvas& canvas) {
    canvases_.push_back(&canvas);
    canvasesChanged_ = true;
}

void UISystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    canvasesChanged_ = true;
}

bool UISystem::Stale() const {
    if (canvasesChanged_) return true;
    for (const Shown& s : shown_) {
        // The root is looked up afresh because a canvas moved under another parent belongs to
        // another tree, whose version number cannot be compared with the recorded one.
        GameObject& root = s.canvas->gameObject().root();
        if (&root != s.root || root.treeVersion() != s.version || s.canvas->sortingOrder != s.sortingOrder) return true;
    }
    return false;
}

void UISystem::Refresh() {
    if (Stale()) Rebuild();
}

namespace {
void CountTree(const GameObject& object, size_t& objects, size_t& components) {
    ++objects;
    components += object.components().size();
    for (auto& c : object.children()) CountTree(*c, objects, components);
}
}  // namespace

// An upper bound: inactive objects and nested canvases count too, and components of every kind
// stand in for graphics.
void UISystem::ReserveForCanvases() {
    size_t objects = 0, components = 0;
    for (const Canvas* c : canvases_) CountTree(c->gameObject(), objects, components);
    elements_.reserve(objects);
    live_.reserve(objects);
    graphics_.reserve(components);
}

void UISystem::Rebuild() {
    ++rebuilds_;
    // A canvas came or went (a scene load): room for its hidden screens too, so a panel that
    // opens later (the fight's outcome) is listed without the lists growing.
    if (canvasesChanged_) ReserveForCanvases();
    canvasesChanged_ = false;
    shown_.clear();
    for (Canvas* c : canvases_) {
        GameObject& root = c->gameObject().root();
        shown_.push_back({c, &root, root.treeVersion(), c->sortingOrder});
    }
    // A handful of canvases: an insertion sort keeps equal orders in the order they came, like a
    // stable sort, without the buffer std::stable_sort allocates.
    for (size_t i = 1; i < shown_.size(); ++i)
        for (size_t j = i; j > 0 && shown_[j].sortingOrder < shown_[j - 1].sortingOrder; --j) std::swap(shown_[j], shown_[j - 1]);

    elements_.clear();
    graphics_.clear();
    for (const Shown& s : shown_) Visit(s.canvas->gameObject(), 0, true);
    live_.clear();
    uint32_t deepest = 0;
    for (const Element& e : elements_) {
        live_.push_back(e.object);
        deepest = std::max(deepest, e.depth);
    }
    // Shows searches this list with std::binary_search, which needs it sorted.
    std::sort(live_.begin(), live_.end());
    // One slot per depth, so a walk can read its parent's effect at depth - 1: a deepest element
    // at 3 needs slots 0 to 3.
    effects_.resize(deepest + 1);
}

void UISystem::Visit(GameObject& object, uint32_t depth, bool root) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.activeInHierarchy()) return;
    if (!root && object.GetComponent<Canvas>()) return;  // a canvas inside a canvas draws on its own
    // Relies on GetComponents appending: with 5 graphics already listed and 2 on this object,
    // firstGraphic is 5 and graphicCount 2.
    const size_t first = graphics_.size();
    object.GetComponents(graphics_);
    elements_.push_back({&object, object.GetComponent<CanvasGroup>(), depth, static_cast<uint32_t>(first),
                         static_cast<uint32_t>(graphics_.size() - first)});
    // Parents must be listed before their children, since ForEachElement leaves each parent's
    // effect in effects_ for them.
    for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), depth + 1, false);
}

// Reads canvases_ rather than the lists, so it needs no Refresh. Among equal orders >= picks the
// canvas enabled last, which is also the one drawn on top.
const Canvas* UISystem::TopModal() const {
    const Canvas* top = nullptr;
    for (const Canvas* c : canvases_)
        if (c->modal && (!top || c->sortingOrder >= top->sortingOrder)) top = c;
    return top;
}

bool UISystem::Shows(const GameObject* object) {
    Refresh();
    return std::binary_search(live_.begin(), live_.end(), object);
}

void UISystem::DrawLayer(RenderDevice& device, const PixelRect&) {
    ForEachElement([&](const Element& e, const CanvasGroup::Effect& effect) {
        // Skips this element alone; its children come in later calls with their own effect.
        if (effect.alpha <= 0.0f) return;
        for (Graphic* g : GraphicsOf(e))
            if (g->enabled()) g->Draw(device, effect.alpha);
    });
}

}  // namespace engine
