// What a blow shows on the HUD: the chip of the health bar (held whole after the latest blow,
// then drained, emptied by a heal) and the damage numbers (one per fall in health, none for a
// rise, none with the setting off, placed above the fighter hurt).
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFixture.hpp"
#include "game/channels/DataEvent.hpp"
#include "game/screens/DamageNumbers.hpp"
#include "game/screens/HealthChip.hpp"
#include "game/settings/GameSettings.hpp"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vec2;

struct HitReadout : engine::UiFixture {
    engine::Image& Bar(const char* name) {
        auto& image = *Element(name, {0, 0}, {400, 40}).GetComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        image.SetFillAmount(1.0f);
        return image;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Frame();
    }
};

TEST_F(HitReadout, TheChipHoldsAfterTheLatestBlowThenDrainsAndAHealEmptiesIt) {
    engine::Image& fill = Bar("Fill");
    engine::Image& chip = Bar("Chip");
    auto& c = canvasObject.AddComponent<game::HealthChip>();
    c.healthImage = &fill;
    c.chipImage = &chip;
    c.holdSeconds = 0.5f;
    c.drainPerSecond = 0.8f;
    Frame();
    fill.SetFillAmount(0.9f);
    Frame();
    EXPECT_FLOAT_EQ(chip.fillAmount, 1.0f);
    Seconds(0.3f);
    fill.SetFillAmount(0.8f);  // a second blow inside the hold: one chip, held afresh
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(chip.fillAmount, 1.0f);
    Seconds(0.2f);
    EXPECT_LT(chip.fillAmount, 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(chip.fillAmount, 0.8f);  // drained to the health, not below
    fill.SetFillAmount(0.5f);
    Frame();
    fill.SetFillAmount(1.0f);  // a new fight
    Frame();
    EXPECT_FLOAT_EQ(chip.fillAmount, 1.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(chip.fillAmount, 1.0f);
}

TEST_F(HitReadout, EachFallInHealthRisesAsANumberAboveTheOneHurt) {
    GameObject& cam = world.CreateObject("Camera");
    cam.AddComponent<engine::Camera>().orthographicSize = 60.0f;
    GameObject& boss = world.CreateObject("Boss");
    boss.tag = "Enemy";
    boss.transform.localPosition = {20, 0};
    auto& box = boss.AddComponent<engine::BoxCollider2D>();
    box.size = {14, 36};
    game::DataEvent health;
    GameObject& layer = Element("Numbers", {0, 0}, {1920, 1080});
    auto& numbers = layer.AddComponent<game::DamageNumbers>();
    numbers.dataEvent = &health;
    std::vector<engine::Text*> texts;
    for (const char* n : {"N0", "N1"}) {
        GameObject& t = Element(n, {0, 0}, {200, 80}, &layer);
        auto& rt = *t.GetComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        texts.push_back(&t.AddComponent<engine::Text>());
        t.SetActive(false);  // as the HUD saves them
    }
    numbers.numbers = texts;
    numbers.SetEnabled(false);  // heard from here on, as if the fields had come from content
    numbers.SetEnabled(true);
    Frame();
    auto shown = [&] {
        int n = 0;
        for (engine::Text* t : texts) n += t->gameObject().activeSelf();
        return n;
    };
    health.OnHealthChange({&boss, 100, 100});  // the first word: full health, no blow
    health.OnHealthChange({&boss, 88, 100});
    Frame();
    ASSERT_EQ(shown(), 1);
    const engine::Text& twelve = texts[0]->gameObject().activeSelf() ? *texts[0] : *texts[1];
    EXPECT_EQ(twelve.text, "12");
    EXPECT_EQ(twelve.color.r, numbers.enemyColor.r);
    // Placed over the boss's head: right of the middle, in the upper half of the picture.
    const Vec2 at = twelve.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_GT(at.x, 960.0f);
    EXPECT_GT(at.y, 540.0f);
    health.OnHealthChange({&boss, 100, 100});  // a heal or a new fight shows nothing
    Frame();
    EXPECT_EQ(shown(), 1);
    Seconds(1.0f);
    EXPECT_EQ(shown(), 0);
    game::GameSettings::Of(world).Set(game::setting_keys::kDamageNumbers, 0.0f);
    health.OnHealthChange({&boss, 80, 100});
    Frame();
    EXPECT_EQ(shown(), 0);
}

}  // namespace
