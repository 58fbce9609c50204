#pragma once
// EmailManager: the contact mail: "客服邮箱：" + the host's mailbox + the publisher's mail domain, in `EmailNum`.
// Its button is switched off: the address is shown, not clicked.
// A publisher element: see HostLabel.
#include "game/publishing/HostLabel.hpp"

#include <string>

namespace game {

class EmailManager : public HostLabel {
    RIPOSTE_COMPONENT(EmailManager)
public:
    /// The label the host's value goes to (found on this object when the scene gives none).
    engine::Text* EmailNum = nullptr;

    void Awake() override;
    void OnEnable() override;
    /// The host's answer to "SetEmail".
    void setEmail(std::string value) { Answer(value); }

protected:
    std::string_view HostMethod() const override { return "SetEmail"; }
    std::string_view CallbackName() const override { return "setEmail"; }
    void Show(const std::string& value) override;
};

}  // namespace game
