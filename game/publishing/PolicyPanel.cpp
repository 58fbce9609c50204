/*
 * Fills a panel's two labels from a policy page once, when the panel wakes. The paragraphs are
 * joined into a single string first, and later changes to the page do not reach the labels.
 * Closing destroys the whole object.
 */
#include "game/publishing/PolicyPanel.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Text.hpp"

namespace game {

RIPOSTE_REFLECT(PolicyPage, t) {
    t.Field("title", &PolicyPage::title);
    t.Field("paragraphs", &PolicyPage::paragraphs);
}
RIPOSTE_ASSET(PolicyPage);

RIPOSTE_REFLECT(PolicyPanel, t) {
    t.Field("page", &PolicyPanel::page);
    t.Field("title", &PolicyPanel::title);
    t.Field("body", &PolicyPanel::body);
    t.Operation("Close", &PolicyPanel::Close);
}

std::string PolicyPage::Body() const {
    std::string text;
    for (const std::string& p : paragraphs) {
        // Tests the text so far, not the position, so a leading empty paragraph adds no gap: "",
        // "A", "B" gives A, a blank line, B.
        if (!text.empty()) text += "\n\n";
        text += p;
    }
    return text;
}

void PolicyPanel::Awake() {
    if (!page || !title || !body) {
        engine::Log::Warning("policy panel without its page or labels", &gameObject());
        return;
    }
    title->text = page->title;
    body->text = page->Body();
}

void PolicyPanel::Close() { world().Destroy(gameObject()); }

}  // namespace game
