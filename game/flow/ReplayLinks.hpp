#pragma once
// ReplayLinks: the buttons that lead to recorded fights — "replays" on the main menu (the list of
// the player's recorded fights) and "watch again" on the game-over panel (the fight just played).
// Both ask whoever runs the world (World::AskRunner); the window opens its replay viewer, and a
// run without one (headless, tests) lets the request go unanswered.
#include "engine/core/Component.hpp"

namespace game {

class ReplayLinks : public engine::Component {
    RIPOSTE_COMPONENT(ReplayLinks)
public:
    static constexpr const char* kReplays = "replays";
    static constexpr const char* kWatchAgain = "watchAgain";

    void OpenReplays();
    void WatchAgain();
};

}  // namespace game
