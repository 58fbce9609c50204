/*
 * Fills the contact mail label from the host's answer. The inherited OnEnable sends the request,
 * the answer arrives at the reflected setEmail, and Answer either hides the object or passes the
 * value to Show.
 */
#include "game/publishing/EmailManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/publishing/PublishingSettings.hpp"

namespace game {

RIPOSTE_REFLECT(EmailManager, t) {
    t.Field("TestValue", &EmailManager::TestValue);
    t.Field("EmailNum", &EmailManager::EmailNum);
    // The host calls back by name, so this must stay equal to what CallbackName returns.
    t.Operation("setEmail", &EmailManager::setEmail);
}

void EmailManager::Awake() {
    engine::Log::Info("邮箱检测器已就绪", &gameObject());
    // A label set by the scene wins; otherwise the first Text that the child search returns is
    // used.
    if (!EmailNum) {
        auto labels = gameObject().GetComponentsInChildren<engine::Text>(true);
        if (!labels.empty()) EmailNum = labels.front();
    }
    if (!EmailNum) engine::Log::Warning("publisher label without a text to fill", &gameObject());
}

void EmailManager::OnEnable() {
    HostLabel::OnEnable();
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetEnabled(false);
}

// The host supplies only the part before the domain. "-1" never gets here, since Answer hides the
// object first.
void EmailManager::Show(const std::string& value) {
    if (EmailNum) EmailNum->text = "客服邮箱：" + value + PublishingSettings::Of(world()).mailDomain;
}

}  // namespace game
