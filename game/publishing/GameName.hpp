#pragma once
// GameName: the game's name, shown in `EmailNum`.
// A publisher element: see HostLabel.
#include "game/publishing/HostLabel.hpp"

#include <string>

namespace game {

class GameName : public HostLabel {
    RIPOSTE_COMPONENT(GameName)
public:
    /// The label the host's value goes to (found on this object when the scene gives none).
    engine::Text* EmailNum = nullptr;

    void Awake() override;
    /// The host's answer to "SetGameName".
    void setEmail(std::string value) { Answer(value); }

protected:
    std::string_view HostMethod() const override { return "SetGameName"; }
    std::string_view CallbackName() const override { return "setEmail"; }
    void Show(const std::string& value) override;
};

}  // namespace game
