// What the harvest of a game asks of the tourney: the tags of the game in
// the tourney's PGN file.
#include "tourney/Tourney.h"

SGameTags CTourney::TagsOf(const CGame& game) const {
    SGameTags tags;
    tags.event = m_vars.name;
    tags.number = game.Number;
    tags.round = game.Round;
    tags.subRound = game.SubRound;
    tags.withSubRound = m_vars.subRounds > 1;
    tags.white = game.WhiteName;
    tags.black = game.BlackName;
    return tags;
}
