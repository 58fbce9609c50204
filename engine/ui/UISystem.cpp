#include "engine/ui/UISystem.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>

namespace engine {

UISystem::UISystem(World& world) : Subsystem(world) { world.GetSubsystem<RenderSystem>().AddLayer(*this); }

void UISystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UISystem::ForEachElement(const std::function<void(GameObject&, const CanvasGroup::Effect&)>& fn) {
    order_.assign(canvases_.begin(), canvases_.end());
    // A handful of canvases: an insertion sort keeps equal orders in the order they came, like a
    // stable sort, without the buffer std::stable_sort allocates every frame.
    for (size_t i = 1; i < order_.size(); ++i)
        for (size_t j = i; j > 0 && order_[j]->sortingOrder < order_[j - 1]->sortingOrder; --j) std::swap(order_[j], order_[j - 1]);
    for (Canvas* c : order_) Visit(c->gameObject(), {}, true, fn);
}

void UISystem::Visit(GameObject& object, CanvasGroup::Effect effect, bool root,
                     const std::function<void(GameObject&, const CanvasGroup::Effect&)>& fn) {
    if (!object.activeInHierarchy()) return;
    if (!root && object.GetComponent<Canvas>()) return;  // a canvas inside a canvas draws on its own
    if (auto* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) g->Apply(effect);
    fn(object, effect);
    for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), effect, false, fn);
}

void UISystem::DrawLayer(RenderDevice& device, const PixelRect&) {
    std::vector<Graphic*> graphics;
    ForEachElement([&](GameObject& object, const CanvasGroup::Effect& effect) {
        if (effect.alpha <= 0.0f) return;
        graphics.clear();
        object.GetComponents(graphics);
        for (Graphic* g : graphics)
            if (g->enabled()) g->Draw(device, effect.alpha);
    });
}

}  // namespace engine
