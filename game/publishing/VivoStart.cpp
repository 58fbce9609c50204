/*
 * Chooses between asking for the player's agreement and letting the game go on. Awake and Start
 * put the same question to PromptDue and act on opposite answers: Awake releases the start-up
 * object, Start schedules the policy scene. The stored agreement links launches, since Agree
 * writes the value that PromptDue reads.
 */
#include "game/publishing/VivoStart.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/publishing/MyHelper.hpp"

namespace game {

RIPOSTE_REFLECT(VivoStart, t) {
    t.Field("m_index", &VivoStart::m_index);
    t.Field("startUp", &VivoStart::startUp);
    t.Operation("OpenPolicy", &VivoStart::OpenPolicy);
    t.Operation("Agree", &VivoStart::Agree);
    t.Operation("Refuse", &VivoStart::Refuse);
}

void VivoStart::Awake() {
    if (startUp && !PromptDue()) startUp->SetActive(true);
}

void VivoStart::Start() {
    if (PromptDue()) StartRoutine(OpenPolicyLater());
}

// The stored agreement is looked up last, so a policy screen or a headless run does not touch the
// settings here.
bool VivoStart::PromptDue() { return m_index == 0 && !world().headless && !Agreed(); }

engine::Routine VivoStart::OpenPolicyLater() {
    co_await engine::WaitSeconds(kPolicyDelay);
    OpenPolicy();
}

void VivoStart::OpenPolicy() { world().GetSubsystem<engine::SceneManager>().LoadSceneAsync("Policy"); }

void VivoStart::Agree() {
    engine::Log::Info(" SceneManager.LoadScene(Menu)", &gameObject());
    MyHelper::SwitchLogOff(world());
    world().GetSubsystem<engine::SettingsSystem>().settings().SetInt(kAgreedKey, 1);
    world().GetSubsystem<engine::SceneManager>().LoadSceneAsync(kMenuBuildIndex);
}

// A stored value other than 1 counts as not agreed.
bool VivoStart::Agreed() { return world().GetSubsystem<engine::SettingsSystem>().settings().GetInt(kAgreedKey) == 1; }

}  // namespace game
