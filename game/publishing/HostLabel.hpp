#pragma once
// HostLabel: a publisher element (the game's name, the contact mail, account deletion, more
// games, the privacy policy) that asks the host, each time it is enabled, whether to show itself
// and what to put in it. The request names this object, the operation the host is to call back
// and `TestValue`; the host answers "-1" to hide the element, or a value to show. An element
// that never gets an answer stays as the scene made it.
//
// Awake checks the element's parts as the scene gives them (a label to fill, a button to wire)
// and logs that it is ready; a missing part is reported there rather than on the first answer.
#include "engine/core/Component.hpp"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class HostLabel : public engine::Component {
public:
    /// Sent with every request.
    std::string TestValue = "-1";

    void OnEnable() override;

protected:
    /// The host method asked ("SetGameName") and the callback it is to answer on ("setEmail").
    virtual std::string_view HostMethod() const = 0;
    virtual std::string_view CallbackName() const = 0;
    /// What the element does with a value other than "-1".
    virtual void Show(const std::string& /*value*/) {}
    /// The host's callback: "-1" hides the element.
    void Answer(const std::string& value);
    /// The first time only (`firstEnable` still false): makes this object's button call OnClick.
    void WireButtonOnce(bool& firstEnable);
    /// What a click on the element's button does, once wired.
    virtual void OnClick() {}
};

}  // namespace game
