#include "UiFixture.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace engine {
namespace {

TEST(Canvas, ScaleFactorFollowsTheScreenAgainstTheReferenceResolution) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Vec2 reference{1920, 1080};
    for (const Case& c : {Case{{1920, 1080}, 0.5f, 1.0f}, Case{{1280, 720}, 0.5f, 2.0f / 3}, Case{{3840, 2160}, 0.5f, 2.0f},
                          Case{{1920, 540}, 0.0f, 1.0f}, Case{{1920, 540}, 1.0f, 0.5f}, Case{{1920, 540}, 0.5f, std::sqrt(0.5f)}})
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, reference, c.match), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
}

TEST_F(UiFixture, CanvasGroupsFoldFromTheirCanvasDown) {
    canvasObject.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& panel = Element("Panel", {0, 0}, {100, 100});
    auto& panelGroup = panel.AddComponent<CanvasGroup>();
    panelGroup.alpha = 0.5f;
    panelGroup.interactable = false;
    GameObject& leaf = Element("Leaf", {0, 0}, {10, 10}, &panel);
    GameObject& alone = Element("Alone", {0, 0}, {10, 10}, &panel);
    auto& aloneGroup = alone.AddComponent<CanvasGroup>();
    aloneGroup.ignoreParentGroups = true;
    aloneGroup.alpha = 0.8f;
    GameObject& underAlone = Element("UnderAlone", {0, 0}, {10, 10}, &alone);
    // A canvas inside the panel: the groups above it do not reach its elements.
    GameObject& inner = Element("Inner", {0, 0}, {10, 10}, &panel);
    inner.AddComponent<Canvas>();
    GameObject& deep = Element("Deep", {0, 0}, {10, 10}, &inner);
    deep.AddComponent<CanvasGroup>().blocksRaycasts = false;

    struct Case {
        const GameObject* object;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
    };
    auto check = [](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const CanvasGroup::Effect e = CanvasGroup::EffectOn(*c.object);
            EXPECT_FLOAT_EQ(e.alpha, c.alpha) << c.object->name;
            EXPECT_EQ(e.interactable, c.interactable) << c.object->name;
            EXPECT_EQ(e.blocksRaycasts, c.blocksRaycasts) << c.object->name;
        }
    };
    check({{&canvasObject, 0.5f, true, true}, {&leaf, 0.25f, false, true}, {&underAlone, 0.8f, true, true}, {&deep, 1.0f, true, false}});
    panelGroup.SetEnabled(false);  // a switched-off group counts for nothing
    check({{&leaf, 0.5f, true, true}, {&underAlone, 0.8f, true, true}});
}

TEST_F(UiFixture, CanvasCoversTheLetterboxedPictureInReferenceUnits) {
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.size(), (Vec2{1920, 1080}));
    auto tall = RenderDevice::CreateHeadless(960, 740);  // 100-pixel bars above and below
    render.SetDevice(tall.get());
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.CanvasToScreen({0, 0}), (Vec2{0, 640}));  // bottom-left, y down on screen
    EXPECT_EQ(canvas.ScreenToCanvas({480, 370}), (Vec2{960, 540}));
    render.SetDevice(device.get());
}

TEST_F(UiFixture, HitTestHoldsMinimumEdgesAndLeavesMaximumEdgesOut) {
    // 200×100 at the centre: canvas x 860..1060, y 490..590; on screen x 430..530, y 245..295.
    GameObject& o = Element("Box", {0, 0}, {200, 100});
    auto& rt = *o.GetComponent<RectTransform>();
    EXPECT_EQ(rt.rect(), (Rect{{-100, -50}, {200, 100}}));
    struct Case {
        Vec2 screen;
        bool inside;
    };
    for (const Case& c : {Case{{430, 294.99f}, true},   // left edge, just above the bottom edge
                          Case{{430, 295}, true},       // bottom-left corner: both minimum edges
                          Case{{529.99f, 245.01f}, true},
                          Case{{530, 270}, false},      // right edge
                          Case{{480, 245}, false},      // top edge (the maximum y)
                          Case{{429.99f, 270}, false}, Case{{480, 295.01f}, false}})
        EXPECT_EQ(rt.ContainsScreenPoint(c.screen), c.inside) << c.screen.x << "," << c.screen.y;
}

TEST_F(UiFixture, AnchorsPivotsAndScalesLayOutChildren) {
    GameObject& panel = Element("Panel", {100, 0}, {400, 200});
    // Stretched with a 20-unit margin all round.
    GameObject& fill = Element("Fill", {0, 0}, {-40, -40}, &panel);
    auto& f = *fill.GetComponent<RectTransform>();
    f.anchorMin = {0, 0};
    f.anchorMax = {1, 1};
    EXPECT_EQ(f.CanvasRect(), (Rect{{880, 460}, {360, 160}}));
    // Pinned to the top-right corner by its own top-right pivot, 10 units in.
    GameObject& badge = Element("Badge", {-10, -10}, {50, 30}, &panel);
    auto& b = *badge.GetComponent<RectTransform>();
    b.anchorMin = b.anchorMax = b.pivot = {1, 1};
    EXPECT_EQ(b.CanvasRect(), (Rect{{1200, 600}, {50, 30}}));
    // Scaling the panel scales its children around the panel's pivot.
    panel.transform.localScale = {2, 2};
    EXPECT_EQ(f.CanvasRect(), (Rect{{700, 380}, {720, 320}}));
    EXPECT_EQ(b.ScreenRect(), (Rect{{670, 180}, {50, 30}}));  // canvas (1340, 660) to (1440, 720), at half scale
}

TEST_F(UiFixture, LayoutsFollowTheTreeAndTheCanvasAsTheyChange) {
    GameObject& panel = Element("Panel", {100, 0}, {400, 200});
    GameObject& box = Element("Box", {0, 0}, {200, 100}, &panel);
    auto& rt = *box.GetComponent<RectTransform>();
    EXPECT_EQ(rt.CanvasRect(), (Rect{{960, 490}, {200, 100}}));
    box.SetParent(&canvasObject);  // laid out in the canvas
    EXPECT_EQ(rt.CanvasRect(), (Rect{{860, 490}, {200, 100}}));
    box.SetParent(&panel);
    EXPECT_EQ(rt.CanvasRect(), (Rect{{960, 490}, {200, 100}}));
    world.Destroy(*panel.GetComponent<RectTransform>());  // a plain object between: the canvas again
    EXPECT_EQ(rt.CanvasRect(), (Rect{{860, 490}, {200, 100}}));
    // Another canvas, one canvas unit a pixel: its scale, not the first one's.
    GameObject& other = world.CreateObject("Other");
    auto& second = other.AddComponent<Canvas>();
    second.referenceResolution = {960, 540};
    box.SetParent(&other);
    EXPECT_EQ(rt.canvas(), &second);
    EXPECT_EQ(rt.ScreenRect(), (Rect{{380, 220}, {200, 100}}));
    second.referenceResolution = {1920, 1080};
    EXPECT_EQ(rt.ScreenRect(), (Rect{{430, 245}, {100, 50}}));
    auto wide = RenderDevice::CreateHeadless(1920, 1080);
    render.SetDevice(wide.get());
    EXPECT_EQ(rt.ScreenRect(), (Rect{{860, 490}, {200, 100}}));
    render.SetDevice(device.get());
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

Rgb ReadPixel(RenderDevice& device, int x, int y) {
    Uint8 p[4];
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(device.sdl(), &r, SDL_PIXELFORMAT_RGB888, p, 4);
    return {p[2], p[1], p[0]};
}

TEST_F(UiFixture, ImagesFillGroupsFadeAndLabelsDrawInBothFonts) {
    GameObject& bar = Element("Bar", {0, 200}, {400, 40});  // screen x 380..580, y 160..180
    auto& image = *bar.GetComponent<Image>();
    image.color = {1, 0, 0, 1};
    image.type = ImageType::Filled;
    image.SetFillAmount(0.25f);
    GameObject& ghost = Element("Ghost", {0, -200}, {100, 100});  // screen 455..505, 345..395
    ghost.GetComponent<Image>()->color = {1, 1, 1, 1};
    ghost.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& label = Element("Label", {0, 0}, {800, 120});
    label.GetComponent<Image>()->SetEnabled(false);
    auto& text = label.AddComponent<Text>();
    text.text = "Riposte 招架";
    text.fontSize = 80;
    text.alignment = TextAnchor::MiddleCenter;
    world.Tick(1.0f / 60);
    render.DrawFrame();

    EXPECT_EQ(ReadPixel(*device, 400, 170), (Rgb{255, 0, 0}));  // the first quarter is filled
    EXPECT_EQ(ReadPixel(*device, 440, 170), (Rgb{0, 0, 0}));    // the rest is not
    EXPECT_EQ(ReadPixel(*device, 480, 370), (Rgb{128, 128, 128}));  // half-transparent white on black
    // Both halves of the label put glyphs on screen: Latin on the left, Chinese on the right.
    auto inked = [&](int x0, int x1) {
        int n = 0;
        for (int y = 250; y < 290; ++y)
            for (int x = x0; x < x1; x += 2) n += !(ReadPixel(*device, x, y) == Rgb{0, 0, 0});
        return n;
    };
    EXPECT_GT(inked(400, 470), 50);
    EXPECT_GT(inked(500, 560), 50);
    image.fillOrigin = 1;
    render.DrawFrame();
    EXPECT_EQ(ReadPixel(*device, 400, 170), (Rgb{0, 0, 0}));
    EXPECT_EQ(ReadPixel(*device, 570, 170), (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace engine
