#pragma once
// BotProfile: how well the bot plays, as a kind of player (content/bot/*.json, "type":
// "BotProfile"; `--bot NAME` picks content/bot/NAME.json). What a person does slowly or wrongly
// is here: how long they take to answer a blow they see coming (a log-normal reaction time, slower
// on a touch screen than on keys), how often they miss it or misread which blow it is, how far off
// their timing is, and how they keep their distance. What the game's moves are and how the bot
// uses them stays with the Bot (scenes/bot.json).
#include "engine/core/Random.hpp"

#include <string>
#include <string_view>

namespace game {

/// How the bot keeps its distance from the boss between its strikes.
enum class Spacing {
    Close,  // stays near, steps back a little while the boss attacks
    Away,   // keeps away and waits (the boss walks and runs at it), then closes in to strike
    Rush,   // runs in whenever it has balls to strike with, attacking or not
};

struct BotProfile {
    /// The profile's name, as --bot and the trace give it ("casual").
    std::string name;
    /// Plays on a touch screen: presses reach the swordsman's touch operations, and answers take
    /// the touch reaction time.
    bool touch = false;
    /// Reaction to a blow seen coming, real seconds: the median of a log-normal and the spread of
    /// its logarithm, on keys and on a touch screen.
    float reactionMedian = 0.25f;
    float reactionSpread = 0.2f;
    float touchReactionMedian = 0.35f;
    float touchReactionSpread = 0.25f;
    /// Odds that a blow seen coming gets no answer at all.
    float missChance = 0.0f;
    /// Odds that it is taken for another blow, so the answer is timed for that one.
    float misreadChance = 0.0f;
    /// Spread of the answer's timing around the moment it aims at, real seconds.
    float timingError = 0.0f;
    /// Shares of the answers (stone form, flower parry, evade, backward dash); they need not sum
    /// to one.
    float stoneShare = 1.0f;
    float parryShare = 1.0f;
    float evadeShare = 1.0f;
    float appelShare = 1.0f;
    /// How it keeps its distance, the distance it holds (world units) and for how long (game
    /// seconds) before it closes in again.
    Spacing spacing = Spacing::Close;
    float holdDistance = 60.0f;
    float holdSeconds = 0.0f;
    /// Game seconds between two decisions to strike or cast.
    float decisionInterval = 0.15f;
    /// Game seconds it waits for a run of equal balls before firing a lone one.
    float patience = 2.5f;
    /// Odds, per decision, of casting the freezing spell when it can.
    float freezeChance = 1.0f;

    /// The profile the bot plays when nobody names one, and where profiles are kept.
    static constexpr const char* kDefault = "expert";
    static std::string PathOf(std::string_view name) { return "bot/" + std::string(name) + ".json"; }

    /// One reaction time, real seconds, from the profile's distribution (touch or keys).
    double DrawReaction(engine::Random& random) const {
        return touch ? random.LogNormal(touchReactionMedian, touchReactionSpread) : random.LogNormal(reactionMedian, reactionSpread);
    }
};

}  // namespace game
