// The rewards screen and the policy prompt drawn as a player sees them. Set
// RIPOSTE_TEST_PICTURES to a folder to keep the pictures (rewards_*.png, policy.png).
#include "engine/core/Transform.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/publishing/AdMore.hpp"
#include "game/publishing/PublishingFixture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace publishing_test {
namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
};

struct Picture {
    std::unique_ptr<engine::RenderDevice> device = engine::RenderDevice::CreateHeadless(1280, 720);

    void Draw(GameRun& run, const char* name) {
        auto& render = run.world.GetSubsystem<engine::RenderSystem>();
        render.SetDevice(device.get());
        render.DrawFrame();
        if (const char* folder = std::getenv("RIPOSTE_TEST_PICTURES")) {
            std::string error;
            EXPECT_TRUE(device->SavePng(std::string(folder) + "/" + name + ".png", error)) << error;
        }
        render.SetDevice(nullptr);
    }
    // The mean colour of a box of the 1920×1080 canvas (centre and size in canvas units, y up
    // from the centre), drawn at 1280×720.
    Mean At(float cx, float cy, float w, float h) const {
        const float s = 720.0f / 1080.0f;
        SDL_Rect r{static_cast<int>(640 + (cx - w / 2) * s), static_cast<int>(360 - (cy + h / 2) * s), static_cast<int>(w * s),
                   static_cast<int>(h * s)};
        std::vector<Uint8> p(static_cast<size_t>(r.w * r.h * 4));
        SDL_RenderReadPixels(device->sdl(), &r, SDL_PIXELFORMAT_RGB888, p.data(), r.w * 4);
        Mean m;
        for (size_t i = 0; i < p.size(); i += 4) m.r += p[i + 2], m.g += p[i + 1], m.b += p[i];
        const double n = static_cast<double>(r.w) * r.h;
        return {m.r / n, m.g / n, m.b / n};
    }
};

TEST(PublishingPicture, SignInWheelAndPolicyAsThePlayerSeesThem) {
    TempFolder folder;
    LogCapture log;
    game::AdMore::onceGame = true;
    Picture pic;
    {
        GameRun run(folder.path);
        run.Open("Home");
        run.Tick();
        pic.Draw(run, "rewards_signin");
        // The first day's cell is lit gold; the second is not.
        const Mean day1 = pic.At(-630, 10, 180, 240), day2 = pic.At(-420, 10, 180, 240);
        EXPECT_GT(day1.r - day1.b, day2.r - day2.b + 20);

        run.Press("AdMore", "签到/背景/关闭");
        run.Press("AdMore", "主页/抽奖按钮");
        run.Press("AdMore", "抽奖/主抽奖/领取");
        run.Tick(150);
        pic.Draw(run, "rewards_wheel");
        EXPECT_NE(run.Part("AdMore", "抽奖/主抽奖/wheelVideo").transform.localRotation, 0.0f);
        // Segments are drawn all round the hub, whatever the angle: warm reds and golds.
        for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const float a = angle * 3.14159265f / 180.0f;
            const Mean m = pic.At(150 * std::cos(a), 40 + 150 * std::sin(a), 12, 12);
            EXPECT_GT(m.r, 150) << angle;
            EXPECT_GT(m.r, m.b + 60) << angle;
        }
        auto& adMore = *run.At("AdMore").GetComponent<game::AdMore>();
        for (int i = 0; i < 60 * 20 && !run.Shown("AdMore", "抽奖/领取"); ++i) run.Tick();
        ASSERT_FALSE(adMore.isMoving());
        pic.Draw(run, "rewards_wheel_claim");
    }
    {
        GameRun run(folder.path);
        run.Open("Policy");
        run.Tick();
        pic.Draw(run, "policy");
        const Mean title = pic.At(0, 330, 700, 80), margin = pic.At(-800, 330, 80, 80);
        EXPECT_GT(title.r + title.g + title.b, margin.r + margin.g + margin.b + 60);  // the title is written
    }
}

}  // namespace
}  // namespace publishing_test
