#pragma once
// FightReport: the summary of one fight, counted from the fight's trace records as they are
// written (it is a trace sink, and passes every record on to the next sink, the trace file), so
// the report and the trace cannot disagree. What the trace does not carry (health at the end,
// frames, wall time, the outcome) the fight runner fills in with Finish.
//
// Records are tallied by the object names they carry, so the report can listen from the very first
// frame, before the fighters are known; Finish names the two fighters.
//
// Hits count on both sides: a "hit" record with outcome "damage" is a hit landed by its attacker
// and damage taken by its target; "ignored" is a hit the target's invulnerability or parry guard
// refused; "parried" a parry of the target; "stone" a blow of the attacker on a stone form, which
// knocks the attacker out.
#include "engine/core/Trace.hpp"
#include "engine/core/TraceRecord.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>

namespace game {

struct FighterTally {
    float health = 0.0f;
    float maxHealth = 0.0f;
    int damageDealt = 0;
    int damageTaken = 0;
    /// Hits that did damage.
    int hitsLanded = 0;
    /// Hits refused by the target's invulnerability or parry guard.
    int hitsIgnored = 0;
    /// Hits of the other fighter this one parried.
    int parries = 0;
    /// Blows on a stone form, and the end of a freeze (Data's knock-outs).
    int knockOuts = 0;
    int freezes = 0;
    int perfectDodges = 0;
    /// Moves performed by skill code (one per press, whatever the ball count).
    std::map<int, int> moves;
    /// Moves performed by the number of balls they took.
    std::map<int, int> movesByBalls;
    /// Damage dealt by skill code of the move that was playing.
    std::map<int, int> damageByMove;
};

struct BossTally {
    /// Combos started, by index 0 … 12.
    std::map<int, int> combos;
    /// States entered, by name ("idle", "combo" …).
    std::map<std::string, int> states;
};

class FightReport : public engine::TraceSink {
public:
    enum class Outcome { Time, Player, Boss };

    uint64_t seed = 0;
    /// The bot's profile ("casual").
    std::string profile;
    Outcome outcome = Outcome::Time;
    long frames = 0;
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    /// Wall-clock milliseconds per frame of the run.
    double wallMsPerFrame = 0.0;
    /// Real seconds from the countdown's release to the first death (the fight timer's first
    /// stop); negative while no timer has stopped.
    double fightSeconds = -1.0;
    /// Real seconds the world ran slowed (0 < time scale < 1).
    double slowMotionSeconds = 0.0;
    FighterTally player;
    FighterTally boss;
    BossTally bossStates;

    /// Records go on to `next` when set.
    explicit FightReport(engine::TraceSink* next = nullptr) : next_(next) {}

    void Write(std::string_view record) override;
    /// Takes the tallies of the fighters named `playerName` and `bossName` (object names as the
    /// trace writes them) and closes a slow motion still running at `realNow` (real seconds).
    void Finish(const std::string& playerName, const std::string& bossName, double realNow);

    static std::string_view OutcomeName(Outcome outcome);
    /// The report as JSON (keys as the designers' tools read them).
    nlohmann::ordered_json ToJson() const;
    /// The report for people, a few lines.
    std::string ToText() const;

private:
    FighterTally& Of(std::string_view name) { return tallies_[Key(name)]; }
    /// `name` as a map key, in a string kept between records (no allocation once it is grown).
    const std::string& Key(std::string_view name) { return key_.assign(name); }
    void CountHit();
    void CountMove();

    engine::TraceSink* next_;
    engine::TraceRecord record_;
    std::string key_;
    std::map<std::string, FighterTally> tallies_;
    std::map<std::string, BossTally> bossTallies_;
    float timeScale_ = 1.0f;
    double slowSince_ = 0.0;
    /// The player's moves (the queue answers only the player).
    std::map<int, int> moves_;
    std::map<int, int> movesByBalls_;
    /// The skill code of the player's last move, for damage per move.
    int lastMove_ = 0;
};

}  // namespace game
