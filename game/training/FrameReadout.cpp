/*
 * Reads moves and parries off the fighters once a frame, in LateUpdate: Watch keeps the list of
 * each side's boxes, and Look compares them with the state last seen and hands switches on to
 * OnParryBox and OnBlow. Those two meet in attempt_ and blowAt_, so a parry box can come up before
 * or after the blow it is measured against. Events from the swordsman's Data add the outcome,
 * while events of the input system fill a list of their own. The Show functions turn this state
 * into text and do nothing for a label that is not set.
 */
#include "game/training/FrameReadout.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Text.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Fighter.hpp"
#include "game/touch/TouchArea.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

using engine::Time;

RIPOSTE_REFLECT(FrameReadout, t) {
    t.Field("player", &FrameReadout::player);
    t.Field("boss", &FrameReadout::boss);
    t.Field("playerText", &FrameReadout::playerText);
    t.Field("bossText", &FrameReadout::bossText);
    t.Field("parryText", &FrameReadout::parryText);
    t.Field("inputText", &FrameReadout::inputText);
    t.Field("playerName", &FrameReadout::playerName);
    t.Field("bossName", &FrameReadout::bossName);
    t.Field("startupWord", &FrameReadout::startupWord);
    t.Field("activeWord", &FrameReadout::activeWord);
    t.Field("recoveryWord", &FrameReadout::recoveryWord);
    t.Field("framesWord", &FrameReadout::framesWord);
    t.Field("parryWord", &FrameReadout::parryWord);
    t.Field("earlyWord", &FrameReadout::earlyWord);
    t.Field("lateWord", &FrameReadout::lateWord);
    t.Field("exactWord", &FrameReadout::exactWord);
    t.Field("parriedWord", &FrameReadout::parriedWord);
    t.Field("hitWord", &FrameReadout::hitWord);
    t.Field("noBlowWord", &FrameReadout::noBlowWord);
    t.Field("inputWord", &FrameReadout::inputWord);
    t.Field("moveEndEvents", &FrameReadout::moveEndEvents);
    // With 0 the trim in OnInput would drop each input as it came, and below 0 it would go on
    // popping an empty deque.
    t.Field("inputCount", &FrameReadout::inputCount, engine::reflect::Between(1, 32));
    t.Field("parryMatchSeconds", &FrameReadout::parryMatchSeconds, engine::reflect::Between(0.0, 5.0));
}

void FrameReadout::Start() {
    if (playerText) playerText->text = playerName + " · —";
    if (bossText) bossText->text = bossName + " · —";
    ShowParry();
    ShowInputs();
}

void FrameReadout::OnEnable() { world().GetSubsystem<engine::InputSystem>().onEvent.Add(this, &FrameReadout::OnInput); }

void FrameReadout::OnDisable() {
    world().GetSubsystem<engine::InputSystem>().onEvent.Remove(this, &FrameReadout::OnInput);
    if (subscribed_ && player && player->data) {
        player->data->OnParry.Remove(this, &FrameReadout::OnPlayerParry);
        player->data->OnTakeDamage.Remove(this, &FrameReadout::OnPlayerHit);
    }
    // Cleared so that LateUpdate subscribes anew after the next enable.
    subscribed_ = false;
}

// With no fighter it does not return early but empties the parts and the animator, so Look is left
// no pointers into a former fighter's tree.
void FrameReadout::Watch(Side& side, Fighter* fighter) {
    // The hit and parry boxes, found again whenever the fighter's tree changes.
    if (side.fighter == fighter && fighter && side.version == fighter->gameObject().treeVersion()) return;
    // The tree moves on whenever a box switches too: a part known before keeps the state it was
    // seen in, so that switch still counts as a moment.
    const bool same = side.fighter == fighter;
    side.fighter = fighter;
    std::vector<Part> before = same ? std::move(side.parts) : std::vector<Part>{};
    side.parts.clear();
    side.animator = fighter ? fighter->gameObject().GetComponent<engine::Animator>() : nullptr;
    if (!fighter) return;
    side.version = fighter->gameObject().treeVersion();
    // Walks the tree depth first, the root included; the lambda is handed itself because it has no
    // name of its own to recurse by. Parts that are off are listed too, since their switching on
    // is what Look waits for.
    auto gather = [&side](auto& self, engine::GameObject& part) -> void {
        const BoxKind kind = KindOfPart(part);
        if (kind == BoxKind::hit || kind == BoxKind::parry) side.parts.push_back({&part, kind, part.activeInHierarchy()});
        for (const auto& child : part.children()) self(self, *child);
    };
    gather(gather, fighter->gameObject());
    // Puts the old lit back over the one just gathered: a box last seen off and now on would
    // otherwise be stored as on, and Look would find no change. Old parts are compared by address
    // only, as their objects may be gone.
    for (Part& p : side.parts)
        for (const Part& b : before)
            if (b.object == p.object) p.lit = b.lit;
}

void FrameReadout::LateUpdate() {
    // Tried each frame until the player and its Data are both there; subscribed_ keeps the
    // handlers from being added twice.
    if (!subscribed_ && player && player->data) {
        player->data->OnParry.Add(this, &FrameReadout::OnPlayerParry);
        player->data->OnTakeDamage.Add(this, &FrameReadout::OnPlayerHit);
        subscribed_ = true;
    }
    // Watch comes before Look, which follows the plain part pointers and needs the list to match
    // the present tree.
    Watch(sides_[0], player);
    Watch(sides_[1], boss);
    Look(sides_[0], playerName, true);
    Look(sides_[1], bossName, false);
    // An early parry box that met no blow in time.
    if (attempt_.active && !attempt_.measured && Time::time() - attempt_.parryAt > parryMatchSeconds) {
        // parryAt stays set, which is how ShowParry tells an attempt given up from none at all.
        // With 0.5 s, a box that came up at 10.0 is given up in the first frame past 10.5.
        attempt_.active = false;
        RIPOSTE_TRACE("training.parry", "result", "no blow");
        ShowParry();
    }
}

void FrameReadout::Look(Side& side, const std::string& name, bool isPlayer) {
    if (!side.fighter) return;
    const double now = Time::time();
    bool blowOut = false;
    for (Part& p : side.parts) {
        const bool lit = p.object->activeInHierarchy();
        // Counted before the test for a change, so a hit box that merely stays on still keeps the
        // blow out.
        if (!isPlayer && p.kind == BoxKind::hit && lit) blowOut = true;
        if (lit == p.lit) continue;
        p.lit = lit;
        RIPOSTE_TRACE("training.box", "fighter", name, "box", NameOf(p.kind), "part", p.object->name, "on", lit);
        if (!lit) continue;
        if (isPlayer && p.kind == BoxKind::parry) OnParryBox(now);
        // Only the first box starts a blow: if one comes up at 2.0 and a second at 2.1 while the
        // first is still on, the blow stays at 2.0.
        if (!isPlayer && p.kind == BoxKind::hit && blowAt_ < 0.0) OnBlow(now);
    }
    // Decided after the whole list, as one box may go off while another is on. The player's side
    // is looked at first, so a parry box that comes up in the frame the blow ends still meets it.
    if (!isPlayer && !blowOut) blowAt_ = -1.0;

    if (!side.animator) return;
    const std::string_view state = side.animator->currentStateName();
    if (state == side.state) return;
    side.state = std::string(state);
    MoveFrames move = DescribeMove(*side.animator, state, moveEndEvents);
    // The state is already stored, so a move without a window is described once and not every
    // frame, and the last move that had one stays on show.
    if (!move.hasWindow()) return;
    side.move = std::move(move);
    RIPOSTE_TRACE("training.frames", "fighter", name, "state", side.move.state, "box", NameOf(side.move.kind), "startup",
                  Frames60(side.move.startup), "active", Frames60(side.move.active), "recovery", Frames60(side.move.recovery));
    ShowMove(side, name, isPlayer ? playerText : bossText);
}

// Starts over, dropping the former attempt even if it still waits. The attempt is filled in before
// OnBlow is called, since OnBlow passes over an inactive one.
void FrameReadout::OnParryBox(double at) {
    attempt_ = {};
    attempt_.active = true;
    attempt_.parryAt = at;
    // A blow already out: the parry box came after its first active frame.
    if (blowAt_ >= 0.0) OnBlow(blowAt_);
    else ShowParry();
}

void FrameReadout::OnBlow(double at) {
    blowAt_ = at;
    if (!attempt_.active || attempt_.measured) return;
    // active stays true after the match, because OnPlayerParry and OnPlayerHit still need it to
    // add the outcome. A later blow finds measured set and leaves the reading alone.
    attempt_.measured = true;
    // Negative is early: a parry box at 3.00 against a blow at 3.10 gives −6, one at 3.05 against
    // a blow at 3.00 gives 3.
    attempt_.frames = static_cast<int>(std::lround((attempt_.parryAt - at) * 60.0));
    RIPOSTE_TRACE("training.parry", "frames", attempt_.frames, "result", "measured");
    ShowParry();
}

// The event may come before LateUpdate has seen the blow's box; the flag then waits, as ShowParry
// prints an outcome only once the attempt is measured.
void FrameReadout::OnPlayerParry(bool window) {
    if (!window || !attempt_.active) return;
    attempt_.parried = true;
    RIPOSTE_TRACE("training.parry", "frames", attempt_.frames, "result", "parried");
    ShowParry();
}

// A parry outweighs a hit in either order: a hit after it is passed over here, and ShowParry asks
// for parried first.
void FrameReadout::OnPlayerHit(engine::Transform*) {
    if (!attempt_.active || attempt_.parried) return;
    attempt_.hit = true;
    RIPOSTE_TRACE("training.parry", "frames", attempt_.frames, "result", "hit");
    ShowParry();
}

void FrameReadout::ShowMove(const Side& side, const std::string& name, engine::Text* label) const {
    if (!label) return;
    const MoveFrames& m = side.move;
    // With the default words, 0.2 s of start-up reads "start-up 12 f 200 ms".
    auto part = [this](const std::string& word, float seconds) {
        return fmt::format("{} {} {} {} ms", word, Frames60(seconds), framesWord, Milliseconds(seconds));
    };
    label->text = fmt::format("{} · {}   {}  |  {}  |  {}", name, m.state, part(startupWord, m.startup), part(activeWord, m.active),
                              part(recoveryWord, m.recovery));
}

void FrameReadout::ShowParry() {
    if (!parryText) return;
    std::string text = parryWord + " · ";
    if (!attempt_.measured) {
        // Three cases: waiting for a blow, given up, and no attempt yet, where parryAt is still 0.
        text += attempt_.active ? "…" : attempt_.parryAt > 0.0 ? noBlowWord : "—";
    } else {
        // The sign only picks the word. The milliseconds come from the whole frames and are cut,
        // not rounded: −5 reads "5 f early (83 ms)".
        const int f = attempt_.frames;
        if (f == 0) text += exactWord;
        else text += fmt::format("{} {} {} ({} ms)", std::abs(f), framesWord, f < 0 ? earlyWord : lateWord, std::abs(f) * 1000 / 60);
        if (attempt_.parried) text += " · " + parriedWord;
        else if (attempt_.hit) text += " · " + hitWord;
    }
    parryText->text = text;
}

// The first area that contains the point wins; an empty name means none did, and OnInput then
// lists nothing.
std::string FrameReadout::TouchAreaAt(float x, float y) const {
    for (const TouchArea* area : world().FindObjectsOfType<TouchArea>())
        if (area->IsTouchInImageArea({x, y})) return area->gameObject().name;
    return {};
}

void FrameReadout::OnInput(const SDL_Event& e) {
    std::string label;
    switch (e.type) {
        case SDL_KEYDOWN:
            // A held key sends further key-down events marked as repeats; only the first is an
            // input.
            if (!e.key.repeat) label = SDL_GetScancodeName(e.key.keysym.scancode);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // SDL gives null for a button it does not know, and a std::string must not be assigned
            // null.
            if (const char* b = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button))) label = b;
            break;
        case SDL_FINGERDOWN: {
            // SDL gives finger positions as shares of the window, 0 to 1, so 0.5 across a width of
            // 1920 becomes 960; mouse positions need no scaling.
            const engine::Vec2 size = world().GetSubsystem<engine::InputSystem>().screenSize();
            label = TouchAreaAt(e.tfinger.x * size.x, e.tfinger.y * size.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // The mouse plays as a finger; the touches SDL turns into mouse clicks came as fingers.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                label = TouchAreaAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        default: break;
    }
    if (label.empty()) return;
    // Newest in front, so the trim takes the oldest from the back. The stamp is game time: at
    // quarter speed, presses 0.4 s apart on the clock are 6 frames apart.
    inputs_.push_front({std::move(label), Time::time()});
    while (static_cast<int>(inputs_.size()) > inputCount) inputs_.pop_back();
    ShowInputs();
}

void FrameReadout::ShowInputs() {
    if (!inputText) return;
    std::string text = inputWord;
    // Each number is the distance to the entry on its right, so the oldest has none: K at 2.0 and
    // J at 2.2 read "J +12 · K".
    for (size_t i = 0; i < inputs_.size(); ++i) {
        text += i == 0 ? "  " : " · ";
        text += inputs_[i].label;
        // Frames before the next newer input: how tight two presses were.
        if (i + 1 < inputs_.size()) text += fmt::format(" +{}", static_cast<int>(std::lround((inputs_[i].at - inputs_[i + 1].at) * 60.0)));
    }
    inputText->text = text;
}

}  // namespace game
