#pragma once
// PolicyPage: the privacy policy shipped with the game (content/publishing/policy.json).
// PolicyPanel: shows a PolicyPage in a panel of the game: the title and the paragraphs go to
// its two labels when it wakes; Close removes the panel.
#include "engine/core/Component.hpp"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

struct PolicyPage {
    std::string title;
    std::vector<std::string> paragraphs;

    /// The paragraphs, a blank line between two.
    std::string Body() const;
};

class PolicyPanel : public engine::Component {
    RIPOSTE_COMPONENT(PolicyPanel)
public:
    PolicyPage* page = nullptr;
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;

    void Awake() override;
    /// Removes the panel's object (end of the frame).
    void Close();
};

}  // namespace game
