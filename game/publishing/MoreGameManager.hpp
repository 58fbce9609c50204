#pragma once
// MoreGameManager: more games: its button opens the host's panel of the publisher's games.
// A publisher element: see HostLabel.
#include "game/publishing/HostLabel.hpp"

#include <string>

namespace game {

class MoreGameManager : public HostLabel {
    RIPOSTE_COMPONENT(MoreGameManager)
public:
    /// Set once the button has been wired.
    bool FirstEnable = false;

    void Awake() override;
    void OnEnable() override;
    /// Asks the host for its "MoreGame" screen.
    void MoreGame();
    /// The host's answer to "SetMoreGame".
    void setMoreGame(std::string value) { Answer(value); }

protected:
    std::string_view HostMethod() const override { return "SetMoreGame"; }
    std::string_view CallbackName() const override { return "setMoreGame"; }
    void OnClick() override;
};

}  // namespace game
