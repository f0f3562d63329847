// Endgames that counting material misjudges: known draws, fortresses and elementary wins. The rules replace
// or scale the score that the other terms have reached.
#pragma once

#include "chess/position.h"
#include "eval/endgame/kingTables.h"

namespace EndgameRules {

/// applyRules<false>(pos): whether a rule may change the score of any position with this material. It depends
/// on the piece counts alone, so it can be cached with them.
template <bool Apply>
requires(!Apply) bool applyRules(const Position& pos);

/// applyRules<true>(pos, passers, score): the score after the rules, from White's point of view like `score`.
/// `passers` holds the passed pawns of both colours. The material need not be one that a game can reach.
template <bool Apply>
requires Apply int applyRules(const Position& pos, SquareSet passers, int score);

} // namespace EndgameRules
