/*
 * Counts a fight from its trace records as they pass, then prints the totals as JSON or text.
 * Write passes each record on, parses it and sorts it by kind into tallies kept per object name,
 * while the player's moves and the slow motion are kept apart. Finish picks out the two fighters
 * by name and joins the moves to the player, so it has to run before ToJson or ToText for their
 * tallies to be filled.
 */
#include "game/bot/FightReport.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace game {

using nlohmann::ordered_json;

namespace {

// JSON keys are strings, so number keys are converted. The map's order survives in the ordered
// JSON: key 2 comes before 10, where sorting the strings would put "10" first.
template <class K>
ordered_json Counts(const std::map<K, int>& counts) {
    ordered_json out = ordered_json::object();
    for (const auto& [key, n] : counts) {
        if constexpr (std::is_same_v<K, std::string>) out[key] = n;
        else out[std::to_string(key)] = n;
    }
    return out;
}

// Only the values both sides show; ToJson adds those that belong to one side.
ordered_json FighterJson(const FighterTally& f) {
    ordered_json j;
    j["health"] = f.health;
    j["max_health"] = f.maxHealth;
    j["damage_dealt"] = f.damageDealt;
    j["damage_taken"] = f.damageTaken;
    j["hits_landed"] = f.hitsLanded;
    j["hits_ignored"] = f.hitsIgnored;
    j["parries"] = f.parries;
    return j;
}

}  // namespace

// The record goes on before it is parsed, so one that Read refuses still reaches the next sink.
// The parsed record stays in record_, where CountHit and CountMove read it.
void FightReport::Write(std::string_view record) {
    if (next_) next_->Write(record);
    if (!record_.Read(record)) return;
    const engine::TraceRecord& r = record_;
    const std::string_view kind = r.Str("kind");
    if (kind == "hit") {
        CountHit();
    } else if (kind == "balls.consume") {
        CountMove();
    } else if (kind == "boss.state") {
        // Key returns the same string each time, so the next call overwrites it. That is harmless
        // here: the map has copied the name, and b refers to the map's entry, not to the string.
        BossTally& b = bossTallies_[Key(r.Str("object"))];
        ++b.states[Key(r.Str("to"))];
    } else if (kind == "combo.start") {
        ++bossTallies_[Key(r.Str("object"))].combos[r.Int("combo")];
    } else if (kind == "freeze") {
        ++Of(r.Str("object")).freezes;
    } else if (kind == "knock_out") {
        ++Of(r.Str("object")).knockOuts;
    } else if (kind == "perfect_dodge") {
        ++Of(r.Str("object")).perfectDodges;
    } else if (kind == "timer") {
        // The fight timer runs from the countdown's release; its first stop is the first death.
        if (r.Str("state") == "stop" && fightSeconds < 0.0) fightSeconds = r.Number("seconds", 0.0);
    } else if (kind == "timescale") {
        const float scale = static_cast<float>(r.Number("scale", 1.0));
        const double real = r.Number("real", 0.0);
        // Both bounds are strict, so a stopped world (0) and full speed (1) are not slow motion,
        // and either one closes a running span.
        const bool wasSlow = timeScale_ > 0.0f && timeScale_ < 1.0f;
        const bool slow = scale > 0.0f && scale < 1.0f;
        if (wasSlow && !slow) slowMotionSeconds += real - slowSince_;
        // Set only on entering slow motion. Scale 0.3 at real second 10.0, 0.5 at 10.4 and 1 at
        // 11.0 make one span that adds 1.0 s.
        if (slow && !wasSlow) slowSince_ = real;
        timeScale_ = scale;
    }
}

void FightReport::Finish(const std::string& playerName, const std::string& bossName, double realNow) {
    if (timeScale_ > 0.0f && timeScale_ < 1.0f) slowMotionSeconds += realNow - slowSince_;
    // Back to normal speed, so a second call does not add the same span again.
    timeScale_ = 1.0f;
    // Health is the fight runner's; everything else comes from the trace.
    auto take = [](FighterTally& into, const FighterTally& from) {
        // The assignment below replaces the whole tally, so the health that FightWatch::Fill has
        // already written is saved around it.
        const float health = into.health, maxHealth = into.maxHealth;
        into = from;
        into.health = health;
        into.maxHealth = maxHealth;
    };
    take(player, Of(playerName));
    // After take, which would otherwise overwrite the maps. A name no record mentioned simply gets
    // an empty tally from Of.
    player.moves = moves_;
    player.movesByBalls = movesByBalls_;
    take(boss, Of(bossName));
    bossStates = bossTallies_[bossName];
}

void FightReport::CountHit() {
    const engine::TraceRecord& r = record_;
    // Both references stay valid although the second lookup may insert, because a std::map does
    // not move its entries.
    FighterTally& attacker = Of(r.Str("attacker"));
    FighterTally& target = Of(r.Str("target"));
    const std::string_view outcome = r.Str("outcome");
    const int damage = r.Int("damage");
    if (outcome == "damage") {
        ++attacker.hitsLanded;
        attacker.damageDealt += damage;
        // Credited to the last move pressed: after move 3, two hits of 20 make damageByMove[3] 40.
        // Damage before the first move goes under 0.
        attacker.damageByMove[lastMove_] += damage;
        target.damageTaken += damage;
    } else if (outcome == "ignored") {
        // Counted for the attacker, whereas a parry below counts for the target. Other outcomes
        // add nothing here; knock-outs have records of their own.
        ++attacker.hitsIgnored;
    } else if (outcome == "parried") {
        ++target.parries;
    }
}

void FightReport::CountMove() {
    // One record per press: the skill code of the move and the balls it took.
    const int code = record_.Int("move");
    if (code == 0) return;  // a ball of no known kind: the queue raised nothing
    ++moves_[code];
    ++movesByBalls_[record_.Int("count")];
    lastMove_ = code;
}

std::string_view FightReport::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Player: return "player";
        case Outcome::Boss: return "boss";
        // Time leaves the switch for the return below, which also gives the function a value on
        // every path.
        case Outcome::Time: break;
    }
    return "time";
}

ordered_json FightReport::ToJson() const {
    ordered_json j;
    j["seed"] = seed;
    if (!profile.empty()) j["bot"] = profile;
    j["outcome"] = OutcomeName(outcome);
    j["frames"] = frames;
    j["game_seconds"] = gameSeconds;
    j["real_seconds"] = realSeconds;
    // Left out while negative, so a reader can tell "no first death" from a fight of zero seconds.
    if (fightSeconds >= 0.0) j["fight_seconds"] = fightSeconds;
    j["wall_ms_per_frame"] = wallMsPerFrame;
    j["slow_motion_seconds"] = slowMotionSeconds;
    ordered_json p = FighterJson(player);
    p["perfect_dodges"] = player.perfectDodges;
    p["knock_outs"] = player.knockOuts;
    p["moves"] = Counts(player.moves);
    p["moves_by_balls"] = Counts(player.movesByBalls);
    p["damage_by_move"] = Counts(player.damageByMove);
    j["player"] = std::move(p);
    ordered_json b = FighterJson(boss);
    b["freezes"] = boss.freezes;
    b["knock_outs"] = boss.knockOuts;
    b["combos"] = Counts(bossStates.combos);
    b["states"] = Counts(bossStates.states);
    j["boss"] = std::move(b);
    return j;
}

std::string FightReport::ToText() const {
    std::string out = fmt::format("seed {}{}: {} after {:.1f} game s ({} frames, {:.3f} ms per frame, {:.1f} s slow motion)\n",
                                  seed, profile.empty() ? std::string() : ", bot " + profile, outcome == Outcome::Time ? "time up" : fmt::format("{} wins", OutcomeName(outcome)),
                                  gameSeconds, frames, wallMsPerFrame, slowMotionSeconds);
    if (fightSeconds >= 0.0) out += fmt::format("fight   {:.3f} real s from the countdown's release to the first death\n", fightSeconds);
    auto line = [&](const char* who, const FighterTally& f) {
        out += fmt::format("{:<7} health {:g}/{:g}, dealt {}, taken {}, hits {} (+{} ignored), parries {}\n", who, f.health,
                           f.maxHealth, f.damageDealt, f.damageTaken, f.hitsLanded, f.hitsIgnored, f.parries);
    };
    line("player", player);
    out += fmt::format("        perfect dodges {}, moves", player.perfectDodges);
    // Code, then times performed: " 3×2" is move 3 twice. The ball counts below read the same way,
    // " 1:5" being five moves of one ball.
    for (const auto& [code, n] : player.moves) out += fmt::format(" {}×{}", code, n);
    out += ", by balls";
    for (const auto& [count, n] : player.movesByBalls) out += fmt::format(" {}:{}", count, n);
    out += "\n";
    line("boss", boss);
    out += fmt::format("        freezes {}, knock-outs {}, combos", boss.freezes, boss.knockOuts);
    for (const auto& [combo, n] : bossStates.combos) out += fmt::format(" {}×{}", combo, n);
    out += "\n        states";
    for (const auto& [state, n] : bossStates.states) out += fmt::format(" {} {}", state, n);
    out += "\n";
    return out;
}

}  // namespace game
