#pragma once
// RectTransform: the rectangle of an interface element, laid out inside its parent's rectangle
// (the canvas for a top element). Anchors are fractions of the parent's rectangle; with both
// anchors at one point the element keeps `sizeDelta` as its size, with them apart it stretches
// (the size is the anchors' span plus `sizeDelta`). The element's pivot sits `anchoredPosition`
// away from its anchor point.
//
// The anchored position is the object's Transform localPosition and the element scales by its
// localScale around the pivot, so tweens and animations that move or scale a Transform move
// interface elements the same way. Rotation is not used by interface elements.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

#include <cstdint>

namespace engine {

class Canvas;

/// An axis-aligned rectangle: `min` corner and `size`.
struct Rect {
    Vec2 min;
    Vec2 size;
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    /// Minimum edges inside, maximum edges outside, so rectangles that share an edge never
    /// both hold a point of it.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < min.x + size.x && p.y >= min.y && p.y < min.y + size.y; }
    constexpr bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
    RIPOSTE_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};  // canvas units

    Vec2 anchoredPosition() const { return transform().localPosition; }
    void SetAnchoredPosition(Vec2 p) { transform().localPosition = p; }

    /// The rectangle in the element's own units, measured from its pivot.
    Rect rect() const;
    /// The rectangle in canvas units (origin at the canvas's bottom-left, y up), scales applied.
    Rect CanvasRect() const;
    /// The rectangle in output pixels (y down: `min` is the top-left corner).
    Rect ScreenRect() const;
    /// The canvas this element is laid out in (nearest above it, or on its own object).
    Canvas* canvas() const;

    /// An output pixel in the element's own units, measured from its pivot (as rect()).
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    /// True when `screenPoint` falls in the rectangle (minimum edges inside, maximum outside).
    bool ContainsScreenPoint(Vec2 screenPoint) const { return rect().Contains(ScreenToLocal(screenPoint)); }

private:
    // Local-to-canvas map of an element: canvas = origin + local × scale (local from the pivot).
    struct Space {
        Vec2 origin;
        Vec2 scale{1.0f, 1.0f};
    };
    Space ComputeSpace(Rect& local) const;

    // What the layout reads from the tree around the element, looked up again only when the
    // tree has moved on (GameObject::treeVersion): layouts are asked for many times a frame.
    struct Links {
        uint64_t version = 0;  // no tree has version 0
        Canvas* canvas = nullptr;
        const RectTransform* parent = nullptr;  // the parent object's, if it has one
        bool wholeCanvas = false;               // a canvas object, or no canvas or parent to lay out in
    };
    const Links& links() const;
    mutable Links links_;
};

}  // namespace engine
