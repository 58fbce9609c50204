#include "game/bot/Bot.hpp"

#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Moves.hpp"
#include "game/combat/PhysicsCheck.hpp"
#include "game/player/Character.hpp"
#include "game/screens/PrepareToFight.hpp"
#include "game/skillballs/Spawner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// The keys of the desktop layout (content/input/PlayerInputControl.json).
constexpr SDL_Scancode kEvadeKey = SDL_SCANCODE_SPACE;
constexpr SDL_Scancode kAppelKey = SDL_SCANCODE_S;
constexpr SDL_Scancode kFlowerKey = SDL_SCANCODE_J;
/// Skill keys 1 … 9 then 0, and the phone's ten ball places, reach the first ten slots.
constexpr int kKeyedSlots = 10;
using TouchOperation = void (Character::*)();
constexpr TouchOperation kSlotTouches[kKeyedSlots] = {
    &Character::One_Mobile,   &Character::Two_Mobile,   &Character::Three_Mobile, &Character::Four_Mobile,
    &Character::Five_Mobile,  &Character::Six_Mobile,   &Character::Seven_Mobile, &Character::Eight_Mobile,
    &Character::Nine_Mobile,  &Character::Ten_Mobile,
};

// The ball kinds the bot plays, by their moves' names.
const std::string_view kSlash = MoveName(Code(PlayerMove::slash));
const std::string_view kStand = MoveName(Code(PlayerMove::stand));
const std::string_view kJab = MoveName(Code(PlayerMove::jab));
const std::string_view kDing = MoveName(Code(PlayerMove::ding));
const std::string_view kStone = MoveName(Code(PlayerMove::solidStone));

/// Distance it may drift from the one it holds before it steps (world units).
constexpr float kHoldBand = 10.0f;

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void Bot::Start() { random_ = world().MakeRandom("bot"); }

const BotProfile& Bot::Profile() const {
    static const BotProfile kFallback;  // content without a profile: an even-handed player
    return profile ? *profile : kFallback;
}

void Bot::Update() {
    ReleaseKeys();
    if (!FightGoesOn()) {
        if (!FindFight()) PressSelectedButton();
        return;
    }
    // A stopped world (the countdown, the pause panel) is watched, not played.
    if (engine::Time::timeScale() <= 0.0f) return;
    const Sight sight = Look();
    const float distance = Distance();
    Defend(sight, distance);
    Keep(sight, distance);
    Strike(sight, distance);
}

Bot::Sight Bot::Look() {
    Sight s;
    const engine::AnimatorStateInfo state = bossPose_->currentState();
    s.pose = state.name;
    s.clipSeconds = state.normalizedTime * state.length;
    s.poseIndex = bossPose_->controller ? bossPose_->controller->FindState(state.name) : -1;
    // A pose that begins again (a combo's second slash) shows from its first frame once more.
    s.restarted = s.poseIndex != lastPose_ || s.clipSeconds < lastClipSeconds_;
    lastPose_ = s.poseIndex;
    lastClipSeconds_ = s.clipSeconds;
    s.frozen = marker_ && marker_->activeInHierarchy();
    s.helpless = s.frozen || Holds(helplessStates, s.pose);
    s.open = s.frozen || Holds(openStates, s.pose);
    const float strike = s.poseIndex >= 0 && s.poseIndex < static_cast<int>(strikeAt_.size()) ? strikeAt_[s.poseIndex] : -1.0f;
    s.attacking = strike >= 0.0f;
    return s;
}

void Bot::Defend(const Sight& sight, float distance) {
    const double realNow = engine::Time::realtimeSinceStartup();
    const BotProfile& p = Profile();
    if (sight.restarted) {
        // A new pose: whatever was planned was for the last one.
        answer_ = Answer::None;
        if (sight.attacking && distance < dangerDistance) {
            if (random_.Value() < p.missChance) {
                RIPOSTE_TRACE("bot", "state", "missed", "pose", sight.pose);
            } else {
                const Answer answer = ChooseAnswer();
                // A misread blow is answered in the rhythm of another one.
                float strike = strikeAt_[sight.poseIndex];
                const bool misread = random_.Value() < p.misreadChance;
                if (misread) {
                    const auto other = [&](size_t i) { return strikeAt_[i] >= 0.0f && static_cast<int>(i) != sight.poseIndex; };
                    int others = 0;
                    for (size_t i = 0; i < strikeAt_.size(); ++i) others += other(i);
                    if (others > 0) {
                        int pick = random_.Next(0, others);
                        for (size_t i = 0; i < strikeAt_.size(); ++i)
                            if (other(i) && pick-- == 0) {
                                strike = strikeAt_[i];
                                break;
                            }
                    }
                }
                const double reaction = p.DrawReaction(random_);
                const float error = static_cast<float>(p.timingError * random_.Normal());
                answer_ = answer;
                answerPose_ = sight.poseIndex;
                answerFrom_ = realNow + reaction;
                answerAim_ = strike - LeadOf(answer) + error;
                RIPOSTE_TRACE("bot", "state", "answer", "pose", sight.pose, "answer", static_cast<int>(answer), "reaction",
                              reaction, "aim", answerAim_, "misread", misread);
            }
        }
    }
    // The answer goes once the bot has reacted and the clip has reached its aim; one it cannot
    // give yet (still in a move of its own) is tried again every frame while the pose lasts.
    if (answer_ == Answer::None || sight.poseIndex != answerPose_ || realNow < answerFrom_ || sight.clipSeconds < answerAim_) return;
    if (Give(answer_)) answer_ = Answer::None;
}

Bot::Answer Bot::ChooseAnswer() {
    const BotProfile& p = Profile();
    // The stone form needs its ball at hand; the shares left are drawn from.
    const float stone = SlotOf(kStone) >= 0 ? p.stoneShare : 0.0f;
    const float total = stone + p.parryShare + p.evadeShare + p.appelShare;
    if (total <= 0.0f) return Answer::Evade;
    float roll = random_.Value() * total;
    if ((roll -= stone) < 0.0f) return Answer::Stone;
    if ((roll -= p.parryShare) < 0.0f) return Answer::Parry;
    if ((roll -= p.evadeShare) < 0.0f) return Answer::Evade;
    return Answer::Appel;
}

float Bot::LeadOf(Answer answer) const {
    switch (answer) {
        case Answer::Parry: return parryLead;
        case Answer::Evade: return evadeLead;
        case Answer::Appel: return appelLead;
        case Answer::Stone:  // the stone holds long: the sooner the better
        case Answer::None: break;
    }
    return std::numeric_limits<float>::infinity();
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
            PressFlower();
            return true;
        case Answer::Evade:
            if (!CanDodge()) return false;
            SetStride(Stride::None);  // nothing held: the evade goes backward, away from the boss
            PressEvade();
            return true;
        case Answer::Appel:
            if (!CanDodge()) return false;
            PressAppel();
            return true;
        case Answer::None: break;
    }
    return true;
}

void Bot::Keep(const Sight& sight, float distance) {
    const BotProfile& p = Profile();
    const double now = engine::Time::time();
    // While the boss is busy, and for a while after, the bot holds its distance.
    if (!sight.open) holdUntil_ = now + p.holdSeconds;
    const bool armed = BestGroup({kSlash, kStand, kJab}).count > 0;
    const bool engage = sight.helpless || (armed && (p.spacing == Spacing::Rush || (sight.open && now >= holdUntil_)));
    if (engage) {
        if (distance > runDistance) return SetStride(Stride::RunToward);
        if (distance > attackRange) return SetStride(Stride::WalkToward);
        return SetStride(Stride::None);
    }
    if (distance < p.holdDistance - kHoldBand && !WallBehind() && !character->isAttack) return SetStride(Stride::WalkAway);
    if (distance > p.holdDistance + kHoldBand) return SetStride(Stride::WalkToward);
    SetStride(Stride::None);
}

void Bot::Strike(const Sight& sight, float distance) {
    const BotProfile& p = Profile();
    const double now = engine::Time::time();
    if (now < nextDecision_ || !Free()) return;
    nextDecision_ = now + p.decisionInterval;
    // The parry window is open: every press is a guard counter, so spend the striking balls, the
    // jab first (its counter is the strongest).
    if (character->data && character->data->isParry) {
        for (std::string_view kind : {kJab, kSlash, kStand})
            if (int slot = SlotOf(kind); slot >= 0) return PressSlot(slot);
        return;
    }
    if (!sight.helpless && distance < freezeDistance && sight.open)
        if (int slot = SlotOf(kDing); slot >= 0 && random_.Value() < p.freezeChance) return PressSlot(slot);
    // A rusher trades blows; the others strike an open boss only.
    if (distance > attackRange || !(sight.open || p.spacing == Spacing::Rush)) return;
    if (character->faceDir != BossSide()) {
        character->CancelMove();  // faces the boss; the strike waits for the next decision
        return;
    }
    Group group = BestGroup({kSlash, kStand, kJab});
    if (group.count == 0) return;
    // A full queue takes no new balls: waiting for a run would waste them.
    const bool queueFull = static_cast<int>(queue->balls().size()) >= queue->maxChildren - fullMargin;
    if (group.count == 1 && !sight.helpless && !queueFull && now - lastStrike_ < p.patience) return;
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
    if (!character && !bossPose_) return false;
    // The fighters read null once freed (a scene change may take them); the boss is down when
    // its health bar is empty.
    if (character && bossPose_ && bossHealth_ && !character->isDead && bossHealth_->currentHealth > 0.0f) return true;
    // The fight is over: the fighters' objects may go soon, so let them be.
    RIPOSTE_TRACE("bot", "state", "over");
    character = nullptr;
    queue = nullptr;
    bossPose_ = nullptr;
    bossHealth_ = nullptr;
    marker_ = nullptr;
    return false;
}

bool Bot::FindFight() {
    engine::GameObject* p = world().FindWithTag("Player");
    engine::GameObject* b = world().FindWithTag("Enemy");
    Character* c = p ? p->GetComponent<Character>() : nullptr;
    engine::Animator* pose = b ? b->GetComponent<engine::Animator>() : nullptr;
    Data* health = b ? b->GetComponent<Data>() : nullptr;
    Spawner* q = world().FindObjectOfType<Spawner>();
    if (!c || !pose || !health || !q || c->isDead || health->currentHealth <= 0.0f) return false;
    // A battle that opens with a countdown begins at its release.
    if (const PrepareToFight* countdown = world().FindObjectOfType<PrepareToFight>(); countdown && !countdown->released())
        return false;
    character = c;
    queue = q;
    bossPose_ = pose;
    bossHealth_ = health;
    marker_ = freezeMarker.empty() ? nullptr : b->Find(freezeMarker);
    LearnStrikes();
    lastPose_ = -1;
    answer_ = Answer::None;
    nextDecision_ = lastStrike_ = holdUntil_ = engine::Time::time();
    RIPOSTE_TRACE("bot", "state", "fight", "profile", profile ? profile->name : std::string());
    return true;
}

void Bot::LearnStrikes() {
    strikeAt_.clear();
    const engine::AnimatorController* controller = bossPose_->controller;
    if (!controller) return;
    strikeAt_.reserve(controller->states.size());
    const engine::GameObject& boss = bossPose_->gameObject();
    for (const engine::AnimatorState& state : controller->states) {
        float at = -1.0f;
        for (const engine::Track<bool>& track : state.clip->actives) {
            const engine::GameObject* part = track.path.empty() ? &boss : boss.Find(track.path);
            if (!part || !part->GetComponent<Attack>()) continue;
            for (const auto& key : track.keys)
                if (key.value) {
                    at = at < 0.0f ? key.time : std::min(at, key.time);
                    break;
                }
        }
        strikeAt_.push_back(at);
    }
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
    if (Profile().touch) {
        Character& c = *character;
        const TouchOperation touch = kSlotTouches[slot];
        (c.*touch)();
        ++presses_;
        return;
    }
    // Keys 1 … 9 and then 0 are next to one another among the scancodes.
    Press(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + slot));
}

void Bot::PressFlower() {
    if (!Profile().touch) return Press(kFlowerKey);
    character->FlowerFront_Mobile();
    ++presses_;
}

void Bot::PressEvade() {
    if (!Profile().touch) return Press(kEvadeKey);
    character->Evade();
    ++presses_;
}

void Bot::PressAppel() {
    if (!Profile().touch) return Press(kAppelKey);
    character->Appel();
    ++presses_;
}

float Bot::Distance() const {
    const engine::Vec2 d = bossPose_->transform().position() - character->transform().position();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

int Bot::BossSide() const {
    return bossPose_->transform().position().x >= character->transform().position().x ? 1 : -1;
}

bool Bot::WallBehind() const {
    const PhysicsCheck* probe = character->physicsCheck;
    if (!probe) return false;
    return BossSide() > 0 ? probe->touchLeftWall : probe->touchRightWall;
}

RIPOSTE_REFLECT(Bot, t) {
    t.Field("profile", &Bot::profile);
    t.Field("character", &Bot::character);
    t.Field("queue", &Bot::queue);
    t.Field("attackRange", &Bot::attackRange, engine::reflect::NonNegative());
    t.Field("runDistance", &Bot::runDistance, engine::reflect::NonNegative());
    t.Field("dangerDistance", &Bot::dangerDistance, engine::reflect::NonNegative());
    t.Field("freezeDistance", &Bot::freezeDistance, engine::reflect::NonNegative());
    t.Field("openStates", &Bot::openStates);
    t.Field("helplessStates", &Bot::helplessStates);
    t.Field("freezeMarker", &Bot::freezeMarker);
    t.Field("parryLead", &Bot::parryLead, engine::reflect::NonNegative());
    t.Field("evadeLead", &Bot::evadeLead, engine::reflect::NonNegative());
    t.Field("appelLead", &Bot::appelLead, engine::reflect::NonNegative());
    t.Field("fullMargin", &Bot::fullMargin);
    t.Field("slashWorth", &Bot::slashWorth);
    t.Field("standWorth", &Bot::standWorth);
    t.Field("jabWorth", &Bot::jabWorth);
    t.Field("menuPressInterval", &Bot::menuPressInterval, engine::reflect::Positive());
}

}  // namespace game
