#pragma once
// Screenshots: one frame of a world drawn headless (software renderer, no display) at a given
// game time, and the file names of the window's F12 screenshots.
#include "engine/core/World.hpp"

#include <string>

namespace app {

struct ScreenshotRun {
    std::string path;           // PNG to write
    double atSeconds = 0.0;     // game time of the frame
    int width = 1280;           // picture size in pixels
    int height = 720;
};

/// Ticks `world` headless at 60 frames per second until `run.atSeconds` of game time, draws that
/// frame and writes it. False (with the reason logged) when the picture could not be written.
bool TakeScreenshot(engine::World& world, const ScreenshotRun& run);

/// A new file name in the user's pictures folder ("riposte-20240131-153000.png"), the folder
/// made when missing; empty when there is nowhere to write.
std::string NewScreenshotPath();

}  // namespace app
