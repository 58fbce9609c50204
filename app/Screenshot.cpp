/*
 * Draws one frame of a world off screen and saves it as a PNG, and separately finds an unused file
 * name for a new picture. TakeScreenshot lends its own device to the render system only for the
 * length of the call. NewScreenshotPath picks a folder, makes it and tries names until one is
 * free, but writes no picture itself.
 */
#include "app/Screenshot.hpp"

#include "app/HeadlessRunner.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace app {

bool TakeScreenshot(engine::World& world, const ScreenshotRun& run) {
    auto device = engine::RenderDevice::CreateHeadless(run.width, run.height);
    if (!device) return false;
    auto& render = world.GetSubsystem<engine::RenderSystem>();
    render.SetDevice(device.get());  // attached while ticking, so screen layouts know the size
    // A time of zero or less skips the runner, and the world gets a single tick of no length
    // instead.
    if (run.atSeconds > 0.0) {
        HeadlessRun ticks;
        ticks.gameSeconds = run.atSeconds;
        RunHeadless(world, ticks);
    } else {
        world.Tick(0.0f);  // the first frame: every Start has run
    }
    render.DrawFrame();
    std::string error;
    bool ok = device->SavePng(run.path, error);
    if (!ok) engine::Log::Errorf("screenshot {} failed: {}", run.path, error);
    // The device dies when this function returns, so the render system must let go of it first,
    // whether or not the save worked.
    render.SetDevice(nullptr);
    return ok;
}

namespace {

// The pictures folder: $XDG_PICTURES_DIR, else the one named in user-dirs.dirs, else ~/Pictures.
std::filesystem::path PicturesFolder() {
    // A variable that is set but empty counts as unset here and below. Without HOME the result is
    // an empty path, which the caller takes as nowhere to save.
    if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir) return dir;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path dirs = (config && *config ? std::filesystem::path(config) : std::filesystem::path(home) / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    for (std::string line; std::getline(in, line);) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
        // Commented, indented and unrelated lines fail the prefix test. That test comes first, so
        // back() is not reached on an empty line.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        // With HOME=/home/u, the line XDG_PICTURES_DIR="$HOME/Shots" yields $HOME/Shots, and
        // dropping the five characters of $HOME gives /home/u/Shots. An empty value is passed over
        // and the search goes on.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty()) return value;
    }
    // Also reached when the file cannot be opened, because the first getline then fails.
    return std::filesystem::path(home) / "Pictures";
}

}  // namespace

std::string NewScreenshotPath() {
    std::filesystem::path folder = PicturesFolder();
    if (folder.empty()) {
        engine::Log::Error("screenshot: no home folder to save into");
        return {};
    }
    std::error_code ec;
    // A folder that already exists is no error, and the error code keeps a failure from throwing.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Log::Errorf("screenshot: cannot make {}: {}", folder.string(), ec.message());
        return {};
    }
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Two shots within one second get a counter rather than overwriting each other.
    std::filesystem::path path = folder / fmt::format("riposte-{}.png", stamp);
    // Counting starts at 2, so the second shot of a second ends in -2 and the third in -3.
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder / fmt::format("riposte-{}-{}.png", stamp, n);
    return path.string();
}

}  // namespace app
