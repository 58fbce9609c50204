/*
 * Fills a world with a camera, a floor and two fighters, all built in code rather than loaded from
 * a scene file. Each shape definition goes through MakeSprite, which stores the finished sprite in
 * the caller's list and hands back a plain pointer, and Place then hangs that pointer on a new
 * object. The renderers own no art, which is why the list has to live as long as they draw.
 */
#include "app/SandboxScene.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace app {

using namespace engine;

namespace {

// Growing the vector moves the unique_ptrs but not the sprites they own, so pointers returned
// earlier stay valid.
const Sprite* MakeSprite(std::vector<std::unique_ptr<Sprite>>& art, const ShapeDef& shape, const char* name) {
    art.push_back(std::make_unique<Sprite>(Sprite::FromShape(shape, name)));
    return art.back().get();
}

// The position is local to the parent, so parts of a fighter follow its place and mirroring.
GameObject& Place(World& world, const char* name, GameObject* parent, Vec2 at, const Sprite* sprite, int order) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform.localPosition = at;
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return o;
}

}  // namespace

void BuildSandbox(World& world, std::vector<std::unique_ptr<Sprite>>& art) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 60.0f;
    camera.backgroundColor = {0.10f, 0.12f, 0.18f, 1.0f};

    ShapeDef floor;
    floor.size = {200, 12};
    floor.cornerRadius = 3;
    floor.fill = {0.32f, 0.26f, 0.22f, 1};
    floor.gradient = true;
    floor.gradientTo = {0.45f, 0.37f, 0.30f, 1};
    floor.outline = {0.15f, 0.12f, 0.10f, 1};
    floor.outlineWidth = 0.6f;
    floor.pixelsPerUnit = 6;
    // Centred at y = -36 and 12 high, the floor has its top at -30. The fighters stand at y = -19
    // with bodies 22 high, so their feet meet it: -19 - 11 = -30.
    Place(world, "Floor", nullptr, {0, -36}, MakeSprite(art, floor, "floor"), 0);

    ShapeDef body;
    body.kind = ShapeKind::Capsule;
    body.size = {10, 22};
    body.fill = {0.85f, 0.85f, 0.88f, 1};
    body.outline = {0.2f, 0.2f, 0.25f, 1};
    body.outlineWidth = 0.8f;
    body.pixelsPerUnit = 8;
    ShapeDef head;
    head.kind = ShapeKind::Circle;
    head.size = {8, 8};
    head.fill = {0.95f, 0.82f, 0.68f, 1};
    head.outline = body.outline;
    head.outlineWidth = 0.6f;
    head.pixelsPerUnit = 8;
    ShapeDef blade;
    blade.kind = ShapeKind::Polygon;
    blade.points = {{0, -0.8f}, {18, -0.4f}, {21, 0}, {18, 0.4f}, {0, 0.8f}};
    blade.fill = {0.75f, 0.85f, 0.95f, 1};
    blade.gradient = true;
    blade.gradientTo = {1, 1, 1, 1};
    blade.gradientAngle = 0;
    blade.pixelsPerUnit = 8;
    // Made once, before the loop, because both fighters share these three sprites and differ only
    // in scale and colour override.
    const Sprite* bodySprite = MakeSprite(art, body, "body");
    const Sprite* headSprite = MakeSprite(art, head, "head");
    const Sprite* bladeSprite = MakeSprite(art, blade, "blade");

    // Two fighters: the right one faces left by a negative x scale and wears a red override.
    for (int side = 0; side < 2; ++side) {
        GameObject& fighter = world.CreateObject(side == 0 ? "Swordsman" : "Boss");
        fighter.transform.localPosition = {side == 0 ? -40.0f : 40.0f, -19.0f};
        // Mirroring the parent flips its children's offsets too: the sword at local x = 4 lands at
        // -36 on the left fighter and at 40 - 4 = 36 on the right one.
        fighter.transform.localScale = {side == 0 ? 1.0f : -1.0f, 1.0f};
        Place(world, "Body", &fighter, {0, 0}, bodySprite, 1);
        Place(world, "Head", &fighter, {0, 15}, headSprite, 2);
        GameObject& sword = Place(world, "Sword", &fighter, {4, 2}, bladeSprite, 3);
        sword.transform.localRotation = 30.0f;
        if (side == 1) {
            MaterialPropertyBlock block;
            // Runs after the parts are placed, since it finds them by searching the fighter's
            // children. Reading each renderer's block before writing it back changes the colour
            // entry and keeps whatever else was set.
            for (auto* r : fighter.GetComponentsInChildren<SpriteRenderer>()) {
                r->GetPropertyBlock(block);
                block.SetColor(SpriteRenderer::kColorProperty, {1.0f, 0.55f, 0.5f, 1.0f});
                r->SetPropertyBlock(block);
            }
        }
    }
}

}  // namespace app
