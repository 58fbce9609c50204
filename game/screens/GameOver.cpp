/*
 * Runs the end-of-battle panel as two coroutines, one that waits and then fades it in, one that
 * fades it out. Awake finds the canvas group and leaves the panel hidden; both routines then drive
 * that group's alpha and, through Open, its input. Without a canvas group the panel still appears
 * and vanishes after the same times, only with no fade.
 */
#include "game/screens/GameOver.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

namespace game {

using engine::Time;

RIPOSTE_REFLECT(GameOver, t) {
    t.Field("duration", &GameOver::duration);
    t.Field("fadeTime", &GameOver::fadeTime);
    t.Field("gameOverPanel", &GameOver::gameOverPanel);
    t.Field("selectOnShow", &GameOver::selectOnShow);
    t.Operation("SetUpGameOverPanel", &GameOver::SetUpGameOverPanel);
    t.Operation("ClosePanel", &GameOver::ClosePanel);
}

void GameOver::Awake() {
    if (!gameOverPanel) return;
    gameOverCanvasGroup = gameOverPanel->GetComponent<engine::CanvasGroup>();
    if (gameOverCanvasGroup) gameOverCanvasGroup->alpha = 0.0f;
    Open(false);
    gameOverPanel->SetActive(false);
}

void GameOver::Open(bool open) {
    if (!gameOverCanvasGroup) return;
    gameOverCanvasGroup->interactable = open;
    gameOverCanvasGroup->blocksRaycasts = open;
}

void GameOver::SetUpGameOverPanel() { StartRoutine(SetUpPanel()); }

void GameOver::ClosePanel() { StartRoutine(ClosePanelRoutine()); }

engine::Routine GameOver::SetUpPanel() {
    RIPOSTE_TRACE("gameover.panel", "object", gameObject().name, "state", "waiting");
    co_await engine::WaitRealtime(duration);
    if (!gameOverPanel) co_return;
    gameOverPanel->SetActive(true);
    // The loop ends once `elapsed` reaches `fadeTime`, so it never writes a full 1: with a fade of
    // 1 s and frames of 0.4 s it writes 0, 0.4 and 0.8, and the line after it sets 1. A `fadeTime`
    // of 0 skips the loop, so nothing is divided by zero.
    for (float elapsed = 0.0f; elapsed < fadeTime; elapsed += Time::unscaledDeltaTime()) {
        if (gameOverCanvasGroup) gameOverCanvasGroup->alpha = std::clamp(elapsed / fadeTime, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    if (gameOverCanvasGroup) gameOverCanvasGroup->alpha = 1.0f;
    Open(true);
    shown_ = true;
    if (selectOnShow) world().GetSubsystem<engine::EventSystem>().SetSelectedGameObject(selectOnShow);
    RIPOSTE_TRACE("gameover.panel", "object", gameObject().name, "state", "shown");
}

engine::Routine GameOver::ClosePanelRoutine() {
    // Input closes before the fade, so a click cannot land on a panel that is going away.
    Open(false);
    shown_ = false;
    // Fading from the present alpha avoids a jump: a panel at 0.5 goes down from 0.5.
    const float start = gameOverCanvasGroup ? gameOverCanvasGroup->alpha : 0.0f;
    for (float elapsed = 0.0f; elapsed < fadeTime; elapsed += Time::unscaledDeltaTime()) {
        if (gameOverCanvasGroup) gameOverCanvasGroup->alpha = start * (1.0f - std::clamp(elapsed / fadeTime, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (gameOverCanvasGroup) gameOverCanvasGroup->alpha = 0.0f;
    if (gameOverPanel) gameOverPanel->SetActive(false);
    RIPOSTE_TRACE("gameover.panel", "object", gameObject().name, "state", "closed");
}

}  // namespace game
