/*
 * Checks how a ShapeDef becomes the pixels of a Sprite, whether a test fills it in by hand or
 * ShapeFromJson reads it. Sprite::FromShape has its pixels ready at once, while Sprite::Load
 * leaves them to the first Pixels() call. Pixels are 0xAABBGGRR with the top row first, and a
 * one-pixel margin surrounds the shape. Problems in the JSON land in the vector given to the
 * LoadContext, so the loading tests read them there.
 */
#include "engine/render/Sprite.hpp"
#include "engine/reflect/LoadContext.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Counts rows from the bottom, as shape space does, so the stored row is flipped: in a picture 42
// high, row 0 here is stored row 41.
uint8_t AlphaAt(const Sprite& s, int x, int yFromBottom) {
    return static_cast<uint8_t>(s.pixels[size_t(s.height - 1 - yFromBottom) * s.width + x] >> 24);
}

TEST(Shape, EdgesAreSoftInsideSolidAndOutsideClear) {
    struct Case {
        ShapeKind kind;
        std::vector<Vec2> points;
    };
    // A 9.875-unit box at 4 px per unit: 39.5 px from x = 1 (the margin) to 40.5, so pixel 40
    // straddles the right edge.
    const float h = 9.875f / 2;
    // All three kinds share one box, so one set of expectations serves them. Row 20 runs almost
    // through the centre, where the circle is as wide as its box.
    for (const Case& c : {Case{ShapeKind::RoundedRect, {}}, Case{ShapeKind::Circle, {}},
                          Case{ShapeKind::Polygon, {{-h, -h}, {h, -h}, {h, h}, {-h, h}}}}) {
        ShapeDef shape;
        shape.kind = c.kind;
        shape.points = c.points;
        shape.size = {2 * h, 2 * h};
        shape.pixelsPerUnit = 4;
        Sprite s = Sprite::FromShape(shape);
        // 39.5 px and a margin on each side make 41.5, rounded up to 42.
        ASSERT_EQ(s.width, 42);
        ASSERT_EQ(s.height, 42);
        // The margin plus half of 39.5 px: the pivot follows the exact shape, not the middle of
        // the rounded-up picture, which would be 21.
        EXPECT_FLOAT_EQ(s.pivot.x, 20.75f);
        EXPECT_EQ(AlphaAt(s, 20, 20), 255) << int(c.kind);    // centre
        EXPECT_EQ(AlphaAt(s, 1, 20), 255) << int(c.kind);     // first pixel inside
        EXPECT_NEAR(AlphaAt(s, 40, 20), 128, 2) << int(c.kind);  // half covered
        EXPECT_EQ(AlphaAt(s, 0, 20), 0) << int(c.kind);       // margin
        EXPECT_EQ(AlphaAt(s, 41, 20), 0) << int(c.kind);
    }
    ShapeDef circle;
    circle.kind = ShapeKind::Circle;
    circle.size = {10, 10};
    circle.pixelsPerUnit = 4;
    Sprite s = Sprite::FromShape(circle);
    // The circle's radius is 20 px around (21, 21); this pixel's centre is about 26 px away.
    EXPECT_EQ(AlphaAt(s, 2, 2), 0);  // a circle leaves its box's corners clear
    ShapeDef box = circle;
    box.kind = ShapeKind::RoundedRect;
    EXPECT_EQ(AlphaAt(Sprite::FromShape(box), 2, 2), 255);
}

TEST(Shape, OutlineGradientAndCapsule) {
    ShapeDef shape;
    shape.size = {10, 10};
    shape.pixelsPerUnit = 2;
    shape.fill = {1, 0, 0, 1};
    shape.outline = {0, 0, 1, 1};
    shape.outlineWidth = 1;  // two pixels
    shape.gradient = true;
    shape.gradientTo = {0, 1, 0, 1};
    shape.gradientAngle = 90;  // red at the bottom, green at the top
    Sprite s = Sprite::FromShape(shape);
    auto at = [&](int x, int y) { return s.pixels[size_t(s.height - 1 - y) * s.width + x]; };
    EXPECT_EQ(at(1, 5) & 0xFFFFFF, 0xFF0000u);  // outline, blue (0xAABBGGRR)
    // Both rows lie inside the outline, which takes rows 1 and 2 and rows 19 and 20 of the 22.
    uint32_t low = at(5, 4), high = at(5, 17);
    EXPECT_GT(low & 0xFF, (low >> 8) & 0xFF);    // more red than green near the bottom
    EXPECT_GT((high >> 8) & 0xFF, high & 0xFF);  // more green near the top

    ShapeDef capsule;
    capsule.kind = ShapeKind::Capsule;
    capsule.size = {4, 10};
    capsule.pixelsPerUnit = 4;
    Sprite c = Sprite::FromShape(capsule);
    // The second stored row from the end is the first above the margin, and column 1 the first
    // beside it.
    EXPECT_EQ(c.pixels[size_t(c.height - 2) * c.width + 1] >> 24, 0u);  // rounded bottom-left corner
    EXPECT_EQ(c.pixels[size_t(c.height / 2) * c.width + 1] >> 24, 255u);  // straight side
}

// A sprite of content measures itself at once and draws its pixels when first asked, the same
// pixels as an eager rasterisation; two loads of one shape share them.
TEST(Shape, ContentSpritesRasteriseOnFirstUseIntoSharedPixels) {
    std::vector<LoadError> errors;
    LoadContext ctx("sprites/tri.json", errors);
    for (const char* text : {R"({"shape": "Polygon", "points": [[-2, -1], [3, 0], [0, 4]], "fill": "#ff8000", "pixelsPerUnit": 6})",
                             R"({"shape": "RoundedRect", "size": [5, 3], "cornerRadius": 1, "pivot": [0.2, 0], "pixelsPerUnit": 4})"}) {
        const auto j = nlohmann::json::parse(text);
        auto lazy = Sprite::Load(j, ctx), again = Sprite::Load(j, ctx);
        ASSERT_TRUE(lazy && again);
        const Sprite eager = Sprite::FromShape(ShapeFromJson(j, ctx));
        // Must come before any call to Pixels(), which does the drawing.
        EXPECT_TRUE(lazy->pixels.empty());
        EXPECT_EQ(lazy->width, eager.width);
        EXPECT_EQ(lazy->height, eager.height);
        EXPECT_EQ(lazy->pivot, eager.pivot);
        EXPECT_EQ(lazy->Pixels(), eager.pixels);
        // Compares addresses, since equal contents would not prove that the two sprites share one
        // buffer.
        EXPECT_EQ(&again->Pixels(), &lazy->Pixels());
    }
    EXPECT_TRUE(errors.empty());
}

TEST(Shape, ReadsJsonAndNamesEveryProblem) {
    std::vector<LoadError> errors;
    LoadContext ctx("sprites/body.json", errors);
    auto good = nlohmann::json::parse(R"({"type": "Sprite", "shape": "Capsule", "size": [4, 10], "fill": "#ff8000",
        "outline": [0, 0, 0, 0.5], "outlineWidth": 0.5, "gradient": {"to": "#00000080", "angle": 45}})");
    ShapeDef s = ShapeFromJson(good, ctx);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.kind, ShapeKind::Capsule);
    // The hex pair 80 is 128 of 255.
    EXPECT_FLOAT_EQ(s.fill.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(s.outline.a, 0.5f);
    EXPECT_TRUE(s.gradient);
    EXPECT_FLOAT_EQ(s.gradientTo.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(s.gradientAngle, 45.0f);
    EXPECT_NE(Sprite::Load(good, ctx), nullptr);

    auto bad = nlohmann::json::parse(R"({"shape": "Star", "size": [4, 0], "pixelsPerUnit": 0, "colour": 1})");
    EXPECT_EQ(Sprite::Load(bad, ctx), nullptr);
    std::vector<std::string> where;
    for (auto& e : errors) where.push_back(e.path);
    // The whole list is compared, in order, so it also shows that loading the good shape above
    // reported nothing.
    EXPECT_EQ(where, (std::vector<std::string>{"/colour", "/shape", "/pixelsPerUnit", "/size"}));
    // The context keeps adding to this same vector, so the old entries must go before the next
    // count.
    errors.clear();
    ShapeFromJson(nlohmann::json::parse(R"({"shape": "Polygon", "points": [[0, 0], [1, 0]]})"), ctx);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "sprites/body.json: /points: expected at least three [x, y] corners");
}

}  // namespace
}  // namespace engine
