/*
 * Lays out interface elements by recursing from an element up towards its canvas. ComputeSpace
 * yields the element's rectangle around its pivot and the map from there to canvas units, and the
 * public rectangle and point queries are read off that pair. Layout is computed anew on each call,
 * so changed anchors or positions show at once; only the tree lookups are cached.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Canvas.hpp"

#include <cmath>

namespace engine {

// The anchored position is the object's transform position in scenes.
RIPOSTE_REFLECT(RectTransform, t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

const RectTransform::Links& RectTransform::links() const {
    const uint64_t version = gameObject().treeVersion();
    if (links_.version == version) return links_;
    GameObject* parentObject = gameObject().parent();
    Canvas* c = gameObject().GetComponentInParent<Canvas>();
    // The last member covers three cases: a canvas on this very object, no canvas above, and no
    // parent object.
    links_ = {version, c, parentObject ? parentObject->GetComponent<RectTransform>() : nullptr,
              gameObject().GetComponent<Canvas>() || !c || !parentObject};
    return links_;
}

Canvas* RectTransform::canvas() const { return links().canvas; }

RectTransform::Space RectTransform::ComputeSpace(Rect& local) const {
    const Links& at = links();
    Canvas* c = at.canvas;
    // A canvas object, or an element with no canvas above it, is the whole canvas.
    if (at.wholeCanvas) {
        local = {{0, 0}, c ? c->size() : sizeDelta};
        return {};
    }
    Rect parentRect;
    Space parent;
    if (at.parent) {
        parent = at.parent->ComputeSpace(parentRect);
    } else {
        parentRect = {{0, 0}, c->size()};  // a plain object between: laid out in the canvas
    }
    Vec2 refMin = parentRect.min + Vec2::Scale(anchorMin, parentRect.size);
    Vec2 refMax = parentRect.min + Vec2::Scale(anchorMax, parentRect.size);
    // In a parent spanning -200 to 200, anchors 0.25 and 0.75 give -100 and 100; with sizeDelta 20
    // the size is 220.
    Vec2 size = refMax - refMin + sizeDelta;
    Vec2 pivotAt = refMin + Vec2::Scale(refMax - refMin, pivot) + anchoredPosition();
    local = {-Vec2::Scale(pivot, size), size};
    // The element's own scale goes into the returned map but not into its origin, so scaling
    // leaves the pivot in place.
    return {parent.origin + Vec2::Scale(pivotAt, parent.scale), Vec2::Scale(parent.scale, transform().localScale)};
}

Rect RectTransform::rect() const {
    Rect local;
    ComputeSpace(local);
    return local;
}

Rect RectTransform::CanvasRect() const {
    Rect local;
    Space s = ComputeSpace(local);
    Vec2 a = s.origin + Vec2::Scale(local.min, s.scale);
    Vec2 b = s.origin + Vec2::Scale(local.max(), s.scale);
    // A negative scale swaps the corners, so they are sorted again to keep the size positive.
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {lo, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRect();
    Canvas* c = canvas();
    if (!c) return r;
    // Canvas y points up and screen y down, so the top-left pixel comes from the largest canvas y.
    Vec2 topLeft = c->CanvasToScreen({r.min.x, r.max().y});
    return {topLeft, r.size * c->scaleFactor()};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    Canvas* c = canvas();
    Rect local;
    Space s = ComputeSpace(local);
    Vec2 p = c ? c->ScreenToCanvas(screenPoint) : screenPoint;
    Vec2 d = p - s.origin;
    // An axis scaled to zero cannot be inverted; it answers 0 instead of dividing by zero.
    return {s.scale.x != 0 ? d.x / s.scale.x : 0.0f, s.scale.y != 0 ? d.y / s.scale.y : 0.0f};
}

}  // namespace engine
