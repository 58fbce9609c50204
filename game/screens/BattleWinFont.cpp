/*
 * Shows the victory banner in slow motion and takes both back after a fixed wait. The time scale
 * is global, so the whole game slows, not just this object. The routine started with the banner is
 * what restores normal speed here.
 */
#include "game/screens/BattleWinFont.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

RIPOSTE_REFLECT(BattleWinFont, t) {
    t.Field("de", &BattleWinFont::de);
    t.Field("sheng", &BattleWinFont::sheng);
    t.Field("information", &BattleWinFont::information);
    t.Field("bossName", &BattleWinFont::bossName);
    t.Operation("SetupBattlewinFont", &BattleWinFont::SetupBattlewinFont);
}

void BattleWinFont::Start() {
    // Only the two characters are hidden here; the two objects keep their saved state until Show
    // runs.
    if (de) de->SetEnabled(false);
    if (sheng) sheng->SetEnabled(false);
}

void BattleWinFont::Show(bool shown) {
    if (de) de->SetEnabled(shown);
    if (sheng) sheng->SetEnabled(shown);
    if (information) information->SetActive(shown);
    if (bossName) bossName->SetActive(shown);
}

void BattleWinFont::SetupBattlewinFont() {
    engine::Log::Info("启动得胜字体", &gameObject());
    RIPOSTE_TRACE("victory", "step", "banner");
    Show(true);
    engine::Time::SetTimeScale(0.1f);
    StartRoutine(WaitDeshengDisappear());
}

engine::Routine BattleWinFont::WaitDeshengDisappear() {
    // Real time matters: at scale 0.1, five game seconds would last 50 real ones.
    co_await engine::WaitRealtime(5.0f);
    Show(false);
    engine::Time::SetTimeScale(1.0f);
    RIPOSTE_TRACE("victory", "step", "end");
}

}  // namespace game
