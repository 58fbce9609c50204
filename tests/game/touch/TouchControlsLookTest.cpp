// The touch controls at the player's size and opacity: each corner's cluster shrinks toward its
// corner as one, without its areas running into each other or into the ball places, a finger
// meets only the smaller area, and the ball places stay over the queue.
#include "game/BattleArena.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/touch/TouchArea.hpp"

#include <gtest/gtest.h>

namespace {

using battle_arena::Arena;
namespace keys = game::setting_keys;

// Both lookups are dereferenced unchecked, so `path` must name an existing object that has a
// RectTransform.
engine::Rect ScreenRect(Arena& a, const char* path) { return a.world.Find(path)->GetComponent<engine::RectTransform>()->ScreenRect(); }

// Two rectangles are apart once one ends before the other begins on either axis. The `<=` lets
// them share an edge: a right edge at 100 and a left edge at 100 count as apart.
bool Apart(const engine::Rect& r, const engine::Rect& s) {
    return r.max().x <= s.min.x || s.max().x <= r.min.x || r.max().y <= s.min.y || s.max().y <= r.min.y;
}

TEST(TouchControlsLook, EachCornerShrinksTowardItsCornerAndOpacityFadesThem) {
    Arena a(1);
    a.Tick();
    // Taken before the settings change, as the baseline for the 0.6 factor below.
    const engine::Rect walk = ScreenRect(a, "HUD/MobileTouch/WalkLeft");
    const engine::Rect slot = ScreenRect(a, "HUD/MobileTouch/Slot1");
    game::GameSettings::Of(a.world).Set(keys::kTouchSize, 60.0f);
    game::GameSettings::Of(a.world).Set(keys::kTouchOpacity, 40.0f);
    a.Tick();

    const engine::Rect small = ScreenRect(a, "HUD/MobileTouch/WalkLeft");
    EXPECT_NEAR(small.size.x, walk.size.x * 0.6f, 0.5f);
    // Scaling the left edge by the same factor works because this corner lies at x = 0: an edge at
    // 50 would move to 30.
    EXPECT_NEAR(small.min.x, walk.min.x * 0.6f, 0.5f) << "its place from the corner shrinks alike";
    EXPECT_EQ(ScreenRect(a, "HUD/MobileTouch/Slot1"), slot) << "the ball places stay over the balls";
    const char* controls[] = {"WalkLeft", "WalkRight", "RunLeft", "RunRight", "Jump", "Evade", "Appel", "Flower"};
    const char* everything[] = {"WalkLeft", "WalkRight", "RunLeft", "RunRight", "Jump", "Evade", "Appel", "Flower", "Slot1",
                                "Slot2", "Slot3", "Slot4", "Slot5", "Slot6", "Slot7", "Slot8", "Slot9", "Slot10"};
    for (const char* x : controls) {
        for (const char* y : everything) {
            // Compares the text, not the pointers; a rectangle would always overlap itself. Slots
            // appear only in the inner list, so they are not checked against each other.
            if (std::string_view(x) == y) continue;
            EXPECT_TRUE(Apart(ScreenRect(a, (std::string("HUD/MobileTouch/") + x).c_str()),
                              ScreenRect(a, (std::string("HUD/MobileTouch/") + y).c_str())))
                << x << " runs into " << y;
        }
    }
    auto* area = a.world.Find("HUD/MobileTouch/WalkLeft")->GetComponent<game::TouchArea>();
    const engine::Vec2 inside = small.center();
    // Just inside the old far corner: with a full-size edge at 300, x is 298, while the shrunken
    // edge is at 180.
    const engine::Vec2 onlyAtFullSize = walk.max() - engine::Vec2{2.0f, 2.0f};
    EXPECT_TRUE(area->IsTouchInImageArea(inside));
    EXPECT_FALSE(area->IsTouchInImageArea(onlyAtFullSize));
    // The fade is one alpha on the parent group, 40 percent giving 0.4.
    EXPECT_FLOAT_EQ(a.world.Find("HUD/MobileTouch")->GetComponent<engine::CanvasGroup>()->alpha, 0.4f);
}

}  // namespace
