#include "game/bot/Bot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Moves.hpp"
#include "game/combat/PhysicsCheck.hpp"
#include "game/enemy/Enemy.hpp"
#include "game/player/Character.hpp"
#include "game/screens/PrepareToFight.hpp"
#include "game/skillballs/Spawner.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The keys of the desktop layout (content/input/PlayerInputControl.json).
constexpr SDL_Scancode kEvadeKey = SDL_SCANCODE_SPACE;
constexpr SDL_Scancode kAppelKey = SDL_SCANCODE_S;
constexpr SDL_Scancode kFlowerKey = SDL_SCANCODE_J;
/// Skill keys 1 … 9 then 0 reach the first ten slots of the queue.
constexpr int kKeyedSlots = 10;

// The ball kinds the bot plays, by their moves' names.
const std::string_view kSlash = MoveName(Code(PlayerMove::slash));
const std::string_view kStand = MoveName(Code(PlayerMove::stand));
const std::string_view kJab = MoveName(Code(PlayerMove::jab));
const std::string_view kDing = MoveName(Code(PlayerMove::ding));
const std::string_view kStone = MoveName(Code(PlayerMove::solidStone));

bool InState(const Enemy& enemy, NPCstate state) {
    return enemy.CurrentState() && enemy.CurrentState() == enemy.StateOf(state);
}

}  // namespace

void Bot::Start() { random_ = world().MakeRandom("bot"); }

void Bot::Update() {
    ReleaseKeys();
    if (!FightGoesOn()) {
        if (!FindFight()) PressSelectedButton();
        return;
    }
    // A stopped world (the countdown, the pause panel) is watched, not played.
    if (engine::Time::timeScale() <= 0.0f) return;

    const float distance = Distance();
    const double realNow = engine::Time::realtimeSinceStartup();
    if (BossAttackStarted() && distance < dangerDistance && answer_ == Answer::None) {
        answer_ = ChooseAnswer();
        answerAt_ = realNow + random_.Range(reactionMin, reactionMax);
    }
    // An answer that cannot be given yet (the bot is still busy) is tried again every frame
    // until the boss's move is over.
    if (answer_ != Answer::None && realNow >= answerAt_) {
        if (!(enemy->isAttack || enemy->isHeavyAttack) || Give(answer_)) answer_ = Answer::None;
    }

    Keep(distance);

    const double now = engine::Time::time();
    if (now < nextDecision_ || !Free()) return;
    nextDecision_ = now + decisionInterval;
    // The parry window is open: every press is a guard counter, so spend the striking balls, the
    // jab first (its counter is the strongest).
    if (character->data && character->data->isParry) {
        for (std::string_view kind : {kJab, kSlash, kStand})
            if (int slot = SlotOf(kind); slot >= 0) return PressSlot(slot);
        return;
    }
    const bool bossHelpless = enemy->isHurt || enemy->isFrozen;
    if (!bossHelpless && distance < freezeDistance && BossOpen())
        if (int slot = SlotOf(kDing); slot >= 0 && random_.Value() < freezeChance) return PressSlot(slot);
    if (distance > attackRange || !(BossOpen() || bossHelpless)) return;
    if (character->faceDir != BossSide()) {
        character->CancelMove();  // faces the boss; the strike waits for the next decision
        return;
    }
    Group group = BestGroup({kSlash, kStand, kJab});
    if (group.count == 0) return;
    // A full queue takes no new balls: waiting for a run would waste them.
    const bool queueFull = static_cast<int>(queue->balls().size()) >= queue->maxChildren - fullMargin;
    if (group.count == 1 && !bossHelpless && !queueFull && now - lastStrike_ < patience) return;
    lastStrike_ = now;
    PressSlot(group.slot);
}

void Bot::Press(SDL_Scancode key) {
    if (std::find(held_.begin(), held_.end(), key) != held_.end()) return;
    world().GetSubsystem<engine::InputSystem>().Inject(engine::input_events::Key(key, true));
    held_.push_back(key);
    ++presses_;
}

void Bot::ReleaseKeys() {
    // Pressed in the last frame, seen down in this frame's Input phase, up in the next one.
    auto& input = world().GetSubsystem<engine::InputSystem>();
    for (SDL_Scancode key : held_) input.Inject(engine::input_events::Key(key, false));
    held_.clear();
}

bool Bot::FightGoesOn() {
    if (!character && !enemy) return false;
    // The fighters read null once freed (a scene change may take them).
    if (character && enemy && !character->isDead && !enemy->isDead) return true;
    // The fight is over: the fighters' objects may go soon, so let them be.
    RIPOSTE_TRACE("bot", "state", "over");
    character = nullptr;
    enemy = nullptr;
    queue = nullptr;
    return false;
}

bool Bot::FindFight() {
    engine::GameObject* p = world().FindWithTag("Player");
    engine::GameObject* b = world().FindWithTag("Enemy");
    Character* c = p ? p->GetComponent<Character>() : nullptr;
    Enemy* e = b ? b->GetComponent<Enemy>() : nullptr;
    Spawner* q = world().FindObjectOfType<Spawner>();
    if (!c || !e || !q || c->isDead || e->isDead) return false;
    // A battle that opens with a countdown begins at its release.
    if (const PrepareToFight* countdown = world().FindObjectOfType<PrepareToFight>(); countdown && !countdown->released())
        return false;
    character = c;
    enemy = e;
    queue = q;
    bossWasAttacking_ = false;
    answer_ = Answer::None;
    nextDecision_ = lastStrike_ = engine::Time::time();
    RIPOSTE_TRACE("bot", "state", "fight");
    return true;
}

void Bot::PressSelectedButton() {
    const engine::GameObject* selected = world().GetSubsystem<engine::EventSystem>().currentSelectedGameObject();
    const engine::Button* button = selected ? selected->GetComponent<engine::Button>() : nullptr;
    const double now = engine::Time::realtimeSinceStartup();
    if (selected != buttonSeen_) {
        buttonSeen_ = selected;
        pressAt_ = now + menuPressInterval;
    }
    if (!button || !button->IsInteractable() || now < pressAt_) return;
    pressAt_ = now + menuPressInterval;
    RIPOSTE_TRACE("bot", "state", "press", "button", selected->name);
    Press(SDL_SCANCODE_RETURN);
}

bool Bot::BossAttackStarted() {
    const bool attacking = enemy->isAttack || enemy->isHeavyAttack;
    const bool started = attacking && !bossWasAttacking_;
    bossWasAttacking_ = attacking;
    return started;
}

bool Bot::BossOpen() const {
    if (enemy->isAttack || enemy->isHeavyAttack || enemy->isEvade || enemy->isSpell) return false;
    return InState(*enemy, NPCstate::idle) || InState(*enemy, NPCstate::move) || InState(*enemy, NPCstate::run) ||
           InState(*enemy, NPCstate::hurt);
}

Bot::Answer Bot::ChooseAnswer() {
    // One roll shares the chances out; what they leave over is a blow taken, as even a good
    // player misses some.
    float roll = random_.Value();
    if ((roll -= stoneChance) < 0.0f) return SlotOf(kStone) >= 0 ? Answer::Stone : Answer::Evade;
    if ((roll -= parryChance) < 0.0f) return Answer::Parry;
    if ((roll -= evadeChance) < 0.0f) return Answer::Evade;
    if ((roll -= appelChance) < 0.0f) return Answer::Appel;
    return Answer::Taken;
}

bool Bot::Give(Answer answer) {
    switch (answer) {
        case Answer::Stone: {
            const int slot = SlotOf(kStone);
            if (slot < 0) return Give(Answer::Evade);  // spent meanwhile
            if (!Free()) return false;
            PressSlot(slot);
            return true;
        }
        case Answer::Parry:
            if (!Free()) return false;
            Press(kFlowerKey);
            return true;
        case Answer::Evade:
            if (!CanDodge()) return false;
            SetStride(Stride::None);  // nothing held: the evade goes backward, away from the boss
            Press(kEvadeKey);
            return true;
        case Answer::Appel:
            if (!CanDodge()) return false;
            Press(kAppelKey);
            return true;
        case Answer::Taken:
        case Answer::None: break;
    }
    return true;
}

void Bot::Keep(float distance) {
    const bool helpless = enemy->isHurt || enemy->isFrozen;
    const bool armed = BestGroup({kSlash, kStand, kJab}).count > 0;
    if (helpless || (BossOpen() && armed)) {
        if (distance > runDistance) return SetStride(Stride::RunToward);
        if (distance > attackRange) return SetStride(Stride::WalkToward);
        return SetStride(Stride::None);
    }
    if (distance < safeDistance && !WallBehind() && !character->isAttack) return SetStride(Stride::WalkAway);
    SetStride(Stride::None);
}

void Bot::SetStride(Stride stride) {
    // The touch areas call these once per touch and once per release, and so does the bot.
    const int side = BossSide();
    if (stride == stride_ && (stride == Stride::None || side == strideSide_)) return;
    stride_ = stride;
    strideSide_ = side;
    switch (stride) {
        case Stride::None: character->CancelMove(); break;
        case Stride::WalkToward: side > 0 ? character->Move_Right() : character->Move_Left(); break;
        case Stride::RunToward: side > 0 ? character->Run_Right() : character->Run_Left(); break;
        case Stride::WalkAway: side > 0 ? character->Move_Left() : character->Move_Right(); break;
    }
}

bool Bot::CanDodge() const {
    // What the controller asks of an evade or a dash; a light attack does not stop one.
    const Character& c = *character;
    const bool invulnerable = c.data && c.data->invulnerable;
    return c.OnGround() && !c.isEvade && !invulnerable && !c.isHeavyAttack && !c.isSpell && !c.isPerfectDodge;
}

bool Bot::Free() const {
    const Character& c = *character;
    const bool invulnerable = c.data && c.data->invulnerable;
    return c.OnGround() && !c.isAttack && !c.isEvade && !c.isSpell && !c.isHurt && !invulnerable;
}

Bot::Group Bot::BestGroup(std::initializer_list<std::string_view> kinds) const {
    Group best;
    if (!queue) return best;
    const auto& balls = queue->balls();
    const int keyed = std::min<int>(kKeyedSlots, static_cast<int>(balls.size()));
    // A press on the first ball of a run takes the run, up to four balls.
    for (int first = 0; first < keyed;) {
        std::string_view kind = balls[first]->tag;
        int end = first + 1;
        while (end < static_cast<int>(balls.size()) && balls[end]->tag == kind) ++end;
        const int count = std::min(end - first, static_cast<int>(Spawner::kMaxGroup));
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end() &&
            static_cast<float>(count) * Worth(kind) > static_cast<float>(best.count) * Worth(best.kind))
            best = {first, count, kind};
        first = end;
    }
    return best;
}

float Bot::Worth(std::string_view kind) const {
    if (kind == kSlash) return slashWorth;
    if (kind == kStand) return standWorth;
    if (kind == kJab) return jabWorth;
    return 0.0f;
}

int Bot::SlotOf(std::string_view kind) const {
    if (!queue) return -1;
    const auto& balls = queue->balls();
    const int keyed = std::min<int>(kKeyedSlots, static_cast<int>(balls.size()));
    for (int i = 0; i < keyed; ++i)
        if (balls[i]->tag == kind) return i;
    return -1;
}

void Bot::PressSlot(int slot) {
    // Keys 1 … 9 and then 0 are next to one another among the scancodes.
    Press(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + slot));
}

float Bot::Distance() const {
    const engine::Vec2 d = enemy->transform().position() - character->transform().position();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

int Bot::BossSide() const {
    return enemy->transform().position().x >= character->transform().position().x ? 1 : -1;
}

bool Bot::WallBehind() const {
    const PhysicsCheck* probe = character->physicsCheck;
    if (!probe) return false;
    return BossSide() > 0 ? probe->touchLeftWall : probe->touchRightWall;
}

RIPOSTE_REFLECT(Bot, t) {
    t.Field("character", &Bot::character);
    t.Field("enemy", &Bot::enemy);
    t.Field("queue", &Bot::queue);
    t.Field("attackRange", &Bot::attackRange);
    t.Field("safeDistance", &Bot::safeDistance);
    t.Field("runDistance", &Bot::runDistance);
    t.Field("dangerDistance", &Bot::dangerDistance);
    t.Field("freezeDistance", &Bot::freezeDistance);
    t.Field("reactionMin", &Bot::reactionMin);
    t.Field("reactionMax", &Bot::reactionMax);
    t.Field("stoneChance", &Bot::stoneChance);
    t.Field("parryChance", &Bot::parryChance);
    t.Field("evadeChance", &Bot::evadeChance);
    t.Field("appelChance", &Bot::appelChance);
    t.Field("freezeChance", &Bot::freezeChance);
    t.Field("patience", &Bot::patience);
    t.Field("fullMargin", &Bot::fullMargin);
    t.Field("slashWorth", &Bot::slashWorth);
    t.Field("standWorth", &Bot::standWorth);
    t.Field("jabWorth", &Bot::jabWorth);
    t.Field("decisionInterval", &Bot::decisionInterval, engine::reflect::Positive());
    t.Field("menuPressInterval", &Bot::menuPressInterval, engine::reflect::Positive());
}

}  // namespace game
