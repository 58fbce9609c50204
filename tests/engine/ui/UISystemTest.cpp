/*
 * Checks which element a raycast at the centre of the canvas finds, and uses the rebuild counter
 * to tell when the list behind it is remade. The fixture stacks a small button on a larger panel,
 * so hiding, covering or removing one changes the hit. A remake happens at a look and not at the
 * change, so the tests raycast before they read the counter.
 */
#include "UiFixture.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {
namespace {

// Members initialise in the order they are declared, after the base: the button needs the panel as
// its parent, so the panel must stay above it.
struct ListFixture : UiFixture {
    UISystem& ui = world.GetSubsystem<UISystem>();
    GameObject& panel = Element("Panel", {0, 0}, {400, 400});
    GameObject& button = Element("Button", {0, 0}, {100, 100}, &panel);
    const Vec2 centre = Screen({0, 0});

    // The object of the topmost graphic hit, or null when the pointer meets nothing.
    GameObject* Hit() {
        Graphic* g = events.Raycast(centre);
        return g ? &g->gameObject() : nullptr;
    }
};

TEST_F(ListFixture, TheListIsRemadeOnlyWhenTheTreeChanges) {
    EXPECT_EQ(Hit(), &button);
    const uint64_t made = ui.rebuilds();
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_EQ(Hit(), &button);
    }
    EXPECT_EQ(ui.rebuilds(), made);

    // Fields read as they stand, no remake: a group that lets pointers through, an image off.
    auto& group = panel.AddComponent<CanvasGroup>();
    // This look takes in the added component, so the count read next is a fair start for the field
    // changes below.
    EXPECT_EQ(Hit(), &button);
    const uint64_t withGroup = ui.rebuilds();
    group.blocksRaycasts = false;
    // The group sits on the panel but reaches the button inside it too, so neither is hit.
    EXPECT_EQ(Hit(), nullptr);
    group.blocksRaycasts = true;
    button.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Hit(), &panel);
    button.GetComponent<Image>()->SetEnabled(true);
    EXPECT_EQ(ui.rebuilds(), withGroup);

    // Tree changes are seen at the next look.
    button.SetActive(false);
    EXPECT_EQ(Hit(), &panel);
    button.SetActive(true);
    GameObject& cover = Element("Cover", {0, 0}, {50, 50}, &button);
    EXPECT_EQ(Hit(), &cover);
    cover.SetParent(nullptr);  // out of the canvas
    EXPECT_EQ(Hit(), &button);
    EXPECT_FALSE(ui.Shows(&cover));
    // The button object stays in the tree, but without its graphic the panel behind it takes the
    // hit.
    world.Destroy(*button.GetComponent<Image>());
    EXPECT_EQ(Hit(), &panel);
    EXPECT_GT(ui.rebuilds(), withGroup);
}

TEST_F(ListFixture, SortingOrderChangesReorderTheCanvases) {
    GameObject& overObject = world.CreateObject("Over");
    auto& over = overObject.AddComponent<Canvas>();
    GameObject& top = world.CreateObject("Top", &overObject);
    top.AddComponent<RectTransform>().sizeDelta = {100, 100};
    top.AddComponent<Image>();
    EXPECT_EQ(Hit(), &top);  // the later canvas of equal order draws over
    canvas.sortingOrder = 1;
    EXPECT_EQ(Hit(), &button);
    over.sortingOrder = 2;
    EXPECT_EQ(Hit(), &top);
    // A disabled canvas drops out whatever its order: 2 no longer beats 1.
    over.SetEnabled(false);
    EXPECT_EQ(Hit(), &button);
}

}  // namespace
}  // namespace engine
