// The hit, parry, dodge and spell triggers in real physics contacts: two fighters facing each
// other, their hurt boxes on the roots, and trigger children switched on over the other fighter.
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/combat/Parry.hpp"
#include "game/combat/PerfectDodge.hpp"
#include "game/combat/Spell.hpp"
#include "game/combat/StrongAttack.hpp"
#include "tests/game/combat/CombatFixture.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace combat_test;

namespace {

// The Arena constructor names these two layers and bars each from colliding with itself. A box
// takes its owner's layer, so a fighter's trigger can meet the other fighter but not its own hurt
// box.
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr Vec2 kPlayerAt{0.0f, 0.0f};
// The roots stand 40 apart and the hurt boxes are 10 wide, so a box 8 wide centred on one fighter
// stays clear of the other.
constexpr Vec2 kBossAt{40.0f, 0.0f};
constexpr float kStep = 0.02f;  // one frame holds exactly one physics step at normal speed

// A fresh world for each case. The layer rules are set before any collider exists, then the
// fighters and their fakes are added, and one tick runs before a test switches its own boxes on.
struct Arena {
    World world;
    Fighter player, boss;
    Journal sounds;  // "EnemyAudio.PlayHurtAudio", …
    FakeController* playerController = nullptr;
    FakeController* bossController = nullptr;

    Arena() {
        Log::SetConsole(false);
        world.project.layers[kPlayerLayer] = "Player";
        world.project.layers[kEnemyLayer] = "Enemy";
        // A fighter's own boxes never touch its own colliders.
        world.project.SetLayersCollide(kPlayerLayer, kPlayerLayer, false);
        world.project.SetLayersCollide(kEnemyLayer, kEnemyLayer, false);
        Setup(player, "Player", "Player", kPlayerLayer, kPlayerAt, 1.0f);
        Setup(boss, "Boss", "Enemy", kEnemyLayer, kBossAt, -1.0f);
        playerController = &player.root->AddComponent<FakeController>("Character");
        bossController = &boss.root->AddComponent<FakeController>("Enemy");
        player.root->AddComponent<FakeSounds>("PlayerAudio", &sounds);
        boss.root->AddComponent<FakeSounds>("EnemyAudio", &sounds);
        world.Tick(kStep);
    }

    // The facing goes into the root's x scale, so the boss at −1 is mirrored along with its
    // children. Gravity is off so that the fighters stay where the tests aim their boxes.
    void Setup(Fighter& f, const char* name, const char* tag, int layer, Vec2 at, float facing) {
        MakeFighter(world, f, name, tag);
        f.root->layer = layer;
        f.root->transform.localPosition = at;
        f.root->transform.localScale.x = facing;
        f.rb->gravityScale = 0.0f;
        auto& hurt = f.root->AddComponent<BoxCollider2D>();  // the hurt box
        hurt.size = {10.0f, 30.0f};
    }

    /// An inactive trigger child of `owner`, centred on the world point `over`.
    GameObject& Box(Fighter& owner, const char* name, Vec2 over, const char* tag = "Untagged") {
        GameObject& o = world.CreateObject(name, owner.root);
        o.tag = tag;
        o.layer = owner.root->layer;
        // Off before the collider is added, so no contact can begin until the test switches the
        // box on.
        o.SetActive(false);
        // A world position, because the parent may be mirrored: the tail at world x 25 under the
        // boss at 40 gets local x 15, not −15.
        o.transform.SetPosition(over);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.size = {8.0f, 8.0f};
        box.isTrigger = true;
        return o;
    }
    /// A hit box of `owner` dealing `damage`, over the world point `over`.
    game::Attack& HitBox(Fighter& owner, const char* name, Vec2 over, int damage) {
        auto& a = Box(owner, name, over).AddComponent<game::Attack>();
        // Damage is set while the box is still inactive, so the first contact already carries it.
        a.Damage = damage;
        return a;
    }
    /// Switches `o` on and runs one physics step (the contact begins).
    void Swing(GameObject& o) {
        o.SetActive(true);
        world.Tick(kStep);
    }
    // Drops what the set-up recorded, so the exact journal comparisons see later events alone.
    // Health, freezing and the time scale are left as they are.
    void ClearJournals() {
        sounds.clear();
        player.events.clear();
        boss.events.clear();
    }
};

}  // namespace

TEST(Attack, HitOnTheHurtBoxDealsDamageAndTheBossCriesOut) {
    Arena a;
    a.ClearJournals();
    a.Swing(a.HitBox(a.player, "Slash", kBossAt, 10).gameObject());
    EXPECT_EQ(a.boss.data->currentHealth, 90);
    // The journals are compared whole, so the order counts too: the parry closes, the blow is
    // taken, then the new health is announced (100 − 10 = 90).
    EXPECT_EQ(a.boss.events, (Journal{"OnParry(false)", "OnTakeDamage(Slash)", "OnHealthChange(90)"}));
    EXPECT_EQ(a.sounds, (Journal{"EnemyAudio.PlayHurtAudio"}));
    // The contact goes on without new damage.
    a.world.Tick(kStep);
    EXPECT_EQ(a.boss.data->currentHealth, 90);

    // The boss's swing on the player: damage, and no boss cry (the player's cry is its controller's).
    a.ClearJournals();
    // The slash is still on over the boss; its lasting contact adds no cry to the journal checked
    // below.
    a.Swing(a.HitBox(a.boss, "Claw", kPlayerAt, 15).gameObject());
    EXPECT_EQ(a.player.data->currentHealth, 85);
    EXPECT_EQ(a.sounds, Journal{});
}

TEST(Attack, TwoHitBoxesInOneStepDealDamageOnce) {
    Arena a;
    GameObject& first = a.HitBox(a.player, "Slash", kBossAt, 10).gameObject();
    // Four units up is still inside the hurt box, which is 30 tall, so both boxes touch the boss.
    GameObject& second = a.HitBox(a.player, "Jab", kBossAt + Vec2{0, 4}, 10).gameObject();
    a.ClearJournals();
    // Both are switched on before a single tick. Calling Swing for each would put the contacts in
    // separate steps and test something else.
    first.SetActive(true);
    second.SetActive(true);
    a.world.Tick(kStep);
    // One blow's worth: 90, where two would leave 80.
    EXPECT_EQ(a.boss.data->currentHealth, 90);
    EXPECT_EQ(a.sounds, (Journal{"EnemyAudio.PlayHurtAudio", "EnemyAudio.PlayHurtAudio"}));  // both contacts sound
}

TEST(Attack, FrozenFightersHitBoxSwitchesItselfOff) {
    Arena a;
    // The attacker is frozen before its claw is switched on. The contact then costs the player
    // nothing, and the claw ends up inactive by its own flag.
    a.boss.data->Frozen();
    game::Attack& claw = a.HitBox(a.boss, "Claw", kPlayerAt, 15);
    a.ClearJournals();
    a.Swing(claw.gameObject());
    EXPECT_FALSE(claw.gameObject().activeSelf());
    EXPECT_EQ(a.player.data->currentHealth, 100);
    EXPECT_EQ(a.player.events, Journal{});
}

TEST(Attack, HitOnAParryBoxStartsTheDefendersParryAndDealsNoDamage) {
    Arena a;
    // The parry box spans x 8 to 16 and the claw 10 to 18, while the player's hurt box ends at 5.
    // The claw therefore meets the parry box and never the body.
    GameObject& parryBox = a.Box(a.player, "ParryBox", kPlayerAt + Vec2{12, 0}, "parry");
    parryBox.AddComponent<game::Parry>();
    parryBox.SetActive(true);
    // The parry box gets a step of its own before the journals are cleared, so the claw's contact
    // is the new event.
    a.world.Tick(kStep);
    a.ClearJournals();
    a.Swing(a.HitBox(a.boss, "Claw", kPlayerAt + Vec2{14, 0}, 15).gameObject());
    EXPECT_EQ(a.player.data->currentHealth, 100);
    EXPECT_EQ(a.player.events, (Journal{"OnParry(false)", "OnParry(true)"}));
    EXPECT_TRUE(a.player.data->isParry);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
}

TEST(Attack, HitOnABossLimbWithoutDataOnlySounds) {
    Arena a;
    // The tail reaches from x 21 to 29 and the boss's hurt box begins at 35, so the slash touches
    // the limb alone. The box has no Data of its own: the cry is heard, but the boss's health
    // stays at 100.
    GameObject& tail = a.Box(a.boss, "Tail", kBossAt + Vec2{-15, 10});
    tail.SetActive(true);
    a.world.Tick(kStep);
    a.ClearJournals();
    a.Swing(a.HitBox(a.player, "Slash", kBossAt + Vec2{-15, 10}, 10).gameObject());
    EXPECT_EQ(a.boss.data->currentHealth, 100);
    EXPECT_EQ(a.sounds, (Journal{"EnemyAudio.PlayHurtAudio"}));
}

TEST(Attack, BlowOnAStoneFormDealsNoDamageAndSoundsTheStonesOwner) {
    struct Case {
        bool playerSwings;
        const char* sound;
    };
    // The sound follows the owner of the stone, not the attacker: when the player swings, the
    // boss's audio plays. Each case gets a new Arena, so nothing carries over.
    for (const Case& c : {Case{true, "EnemyAudio.PlayKnockOutAudio"}, Case{false, "PlayerAudio.PlayKnockOutAudio"}}) {
        SCOPED_TRACE(c.sound);
        Arena a;
        Fighter& attacker = c.playerSwings ? a.player : a.boss;
        Fighter& stone = c.playerSwings ? a.boss : a.player;
        // Forty above the root is clear of the hurt box, which reaches 15 up, while the stone
        // starts at 36. The blow can meet nothing but the stone.
        const Vec2 at = stone.root->transform.position() + Vec2{0, 40};
        a.Swing(a.Box(stone, "Stone", at, "solidStone"));
        a.ClearJournals();
        a.Swing(a.HitBox(attacker, "Hit", at, 20).gameObject());
        EXPECT_EQ(stone.data->currentHealth, 100);
        EXPECT_EQ(a.sounds, (Journal{c.sound}));
    }
}

TEST(Parry, ClashSoundsOnlyAgainstTheOtherFightersAttack) {
    struct Case {
        bool bossAttacks;      // the attacker's controller has isAttack set
        bool playerParryBox;   // the parry box is the player's (else the boss's)
        Journal sounds;
    };
    // The clash is heard from the parry box's owner, and only while the other fighter's controller
    // is attacking. In the last two rows the attacker is the player, so the first flag goes to the
    // player's controller.
    const Case cases[] = {
        {true, true, {"PlayerAudio.PlayParryAudio"}},
        {false, true, {}},
        {true, false, {"EnemyAudio.PlayParryAudio"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attacking " << c.bossAttacks << " player's box " << c.playerParryBox);
        Arena a;
        Fighter& defender = c.playerParryBox ? a.player : a.boss;
        Fighter& attacker = c.playerParryBox ? a.boss : a.player;
        (c.playerParryBox ? a.bossController : a.playerController)->isAttack = c.bossAttacks;
        const Vec2 at = defender.root->transform.position() + Vec2{0, 40};
        GameObject& box = a.Box(defender, "ParryBox", at, "parry");
        box.AddComponent<game::Parry>();
        a.Swing(box);
        a.ClearJournals();
        a.Swing(a.Box(attacker, "Blade", at));  // no Attack: only the clash is heard
        EXPECT_EQ(a.sounds, c.sounds);
    }
}

TEST(Spell, FreezingSpellFreezesTheRootAndKnocksOutTheOwnerOfAnyHitBoxItMeets) {
    Arena a;
    LogWatch log;
    // Centred on the boss's root, so the spell meets the hurt box there and freezes the boss
    // directly.
    GameObject& ding = a.Box(a.player, "Ding", kBossAt, "Ding");
    ding.AddComponent<game::Spell>();
    a.Swing(ding);
    EXPECT_TRUE(a.boss.data->isFrozen);
    // The root is tagged "Enemy": no knock-out (a frozen frame closes the parry window, as always).
    EXPECT_EQ(a.boss.events, (Journal{"OnFrozen(Boss)", "OnParry(false)"}));
    EXPECT_FALSE(a.boss.data->invulnerable);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // A hit box of the boss (untagged, no Data of its own) striking the spell knocks the boss out.
    Arena b;
    // Too high for either hurt box, so the claw switched on at the same point is what the spell
    // meets. The boss is knocked out through its child: invulnerable, pushed back and in slow
    // motion, but not frozen.
    GameObject& stone = b.Box(b.player, "Stone", kPlayerAt + Vec2{0, 40}, "solidStone");
    stone.AddComponent<game::Spell>();
    b.Swing(stone);
    b.ClearJournals();
    b.Swing(b.Box(b.boss, "Claw", kPlayerAt + Vec2{0, 40}));
    EXPECT_FALSE(b.boss.data->isFrozen);
    EXPECT_TRUE(b.boss.data->invulnerable);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_GT(b.boss.rb->velocity().x, 0.0f);  // facing −1: pushed toward +x
}

TEST(Spell, StrayObjectWithoutDataIsReported) {
    Arena a;
    LogWatch log;
    // Height 200 keeps both fighters out of the contact. The rock is on the enemy layer, which may
    // touch the player's boxes.
    GameObject& stone = a.Box(a.player, "Stone", {0, 200}, "solidStone");
    stone.AddComponent<game::Spell>();
    a.Swing(stone);
    GameObject& rock = a.world.CreateObject("Rock");
    rock.layer = kEnemyLayer;
    rock.transform.localPosition = {0, 200};
    rock.AddComponent<BoxCollider2D>().size = {4, 4};
    a.world.Tick(kStep);
    // The message says that no Data component was found and ends with the object's name. The whole
    // log is compared, so a second report would fail the test.
    EXPECT_EQ(log.lines, (Journal{"未找到 Data 组件 @Rock"}));
}

TEST(PerfectDodge, EveryStepOfAnOverlapIsADodgeButNotTheBossBody) {
    Arena a;
    GameObject& dodge = a.Box(a.player, "DodgeTrigger", kPlayerAt + Vec2{0, 40});
    dodge.AddComponent<game::PerfectDodge>();
    a.Swing(dodge);
    a.ClearJournals();
    GameObject& claw = a.Box(a.boss, "Claw", kPlayerAt + Vec2{0, 40});
    a.Swing(claw);
    a.world.Tick(kStep);
    a.world.Tick(kStep);
    // One step from Swing and two more ticks make three dodges: the event repeats while the
    // overlap lasts.
    EXPECT_EQ(a.player.events, Journal(3, "OnPerfectDodge(Player)"));
    claw.SetActive(false);
    a.world.Tick(kStep);
    EXPECT_EQ(a.player.events.size(), 3u);

    // The boss walking into the trigger with its body is no attack.
    a.ClearJournals();
    // The claw is off by now, so the boss's hurt box is all that covers the trigger.
    a.boss.root->transform.localPosition = kPlayerAt + Vec2{0, 40};
    a.world.Tick(kStep);
    a.world.Tick(kStep);
    EXPECT_EQ(a.player.events, Journal{});
}

TEST(Data, EveryStepInsideTheOutsideZoneKills) {
    Arena a;
    GameObject& zone = a.world.CreateObject("Beyond");
    zone.tag = "Outside";
    zone.transform.localPosition = {-300, 0};
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.size = {100, 100};
    box.isTrigger = true;
    a.ClearJournals();
    // The zone spans x −350 to −250, so the player is placed at its centre and stays inside for
    // both ticks.
    a.player.root->transform.localPosition = {-300, 0};
    a.world.Tick(kStep);
    a.world.Tick(kStep);
    EXPECT_EQ(a.player.data->currentHealth, 0);
    // Death does not end the effect: the second step raises the same pair again at zero health.
    EXPECT_EQ(a.player.events, (Journal{"OnDie", "OnHealthChange(0)", "OnDie", "OnHealthChange(0)"}));
}

TEST(StrongAttack, EveryEnablingShakesTheCameraHard) {
    World world;
    game::VoidEvent shake;
    int strong = 0, normal = 0;
    shake.OnHeavyAttackEventRaised.Add([&strong] { ++strong; });
    shake.OnEventRaised.Add([&normal] { ++normal; });
    GameObject& box = world.CreateObject("HeavySlash");
    // Inactive while the component is added, so that the event is assigned before the first
    // enabling needs it.
    box.SetActive(false);
    box.AddComponent<game::StrongAttack>().cameraShakeEvent = &shake;
    box.SetActive(true);
    box.SetActive(false);
    box.SetActive(true);
    // On, off, on: two enablings, two shakes. Switching off raises nothing, and no tick is needed.
    EXPECT_EQ(strong, 2);
    EXPECT_EQ(normal, 0);
}
