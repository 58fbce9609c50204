/*
 * Binds the keys of a profile's JSON to BotProfile's fields, and gives every number the range it
 * must keep. The name, the touch flag and the spacing carry no range.
 */
#include "game/bot/BotProfile.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

using engine::reflect::Between;
using engine::reflect::NonNegative;
using engine::reflect::Positive;

// The spacing is written in the JSON as one of these words, not as a number.
RIPOSTE_ENUM(Spacing, {"Close", Spacing::Close}, {"Away", Spacing::Away}, {"Rush", Spacing::Rush});

RIPOSTE_REFLECT(BotProfile, t) {
    t.Field("name", &BotProfile::name);
    t.Field("touch", &BotProfile::touch);
    // A log-normal needs a median above zero, since its logarithm is taken; a spread of 0 is
    // allowed and makes every reaction equal the median.
    t.Field("reactionMedian", &BotProfile::reactionMedian, Positive());
    t.Field("reactionSpread", &BotProfile::reactionSpread, Between(0.0, 2.0));
    t.Field("touchReactionMedian", &BotProfile::touchReactionMedian, Positive());
    t.Field("touchReactionSpread", &BotProfile::touchReactionSpread, Between(0.0, 2.0));
    t.Field("missChance", &BotProfile::missChance, Between(0.0, 1.0));
    t.Field("misreadChance", &BotProfile::misreadChance, Between(0.0, 1.0));
    t.Field("timingError", &BotProfile::timingError, NonNegative());
    t.Field("stoneShare", &BotProfile::stoneShare, NonNegative());
    t.Field("parryShare", &BotProfile::parryShare, NonNegative());
    t.Field("evadeShare", &BotProfile::evadeShare, NonNegative());
    t.Field("appelShare", &BotProfile::appelShare, NonNegative());
    t.Field("spacing", &BotProfile::spacing);
    t.Field("holdDistance", &BotProfile::holdDistance, NonNegative());
    t.Field("holdSeconds", &BotProfile::holdSeconds, NonNegative());
    // Zero is refused here, while the hold time and the patience may be 0, meaning no wait.
    t.Field("decisionInterval", &BotProfile::decisionInterval, Positive());
    t.Field("patience", &BotProfile::patience, NonNegative());
    t.Field("freezeChance", &BotProfile::freezeChance, Between(0.0, 1.0));
}
RIPOSTE_ASSET(BotProfile);

}  // namespace game
