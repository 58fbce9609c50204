/*
 * Shows the game's name as the host gives it: the request goes out on enable, the answer comes to
 * setEmail, and Show writes it unchanged.
 */
#include "game/publishing/GameName.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace game {

RIPOSTE_REFLECT(GameName, t) {
    t.Field("TestValue", &GameName::TestValue);
    t.Field("EmailNum", &GameName::EmailNum);
    t.Operation("setEmail", &GameName::setEmail);
}

void GameName::Awake() {
    engine::Log::Info("游戏名字修改", &gameObject());
    // Only this object is searched, not its children. Without a Text the answer is dropped in
    // Show.
    if (!EmailNum) EmailNum = gameObject().GetComponent<engine::Text>();
    if (!EmailNum) engine::Log::Warning("publisher label without a text to fill", &gameObject());
}

void GameName::Show(const std::string& value) {
    if (EmailNum) EmailNum->text = value;
}

}  // namespace game
