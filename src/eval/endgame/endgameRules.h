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

// The rules for particular men. White is the strong side, the one with the queen, the extra rook or the pawn
// to be stopped; the other colour is handled by turning the board round (square 63 - s for s), which keeps
// the colours of the squares. Scores are White's view; `strongToMove` tells whose turn it is.

/// A queen against a rook that a pawn guards. Black's pawn moves down. The score, or a sixteenth of it in a
/// fortress.
int ruleKQKRP(Square strongKing, Square queen, Square weakKing, Square rook, Square pawn, bool strongToMove,
              int score);

/// A queen against a pawn on its seventh rank (Black's pawn, moving down): the rook's and bishop's pawns can
/// draw when the strong king is too far away.
int ruleKQKP(Square strongKing, Square queen, Square weakKing, Square pawn, bool strongToMove, int score);

/// Four blocked pawn pairs that draw whoever moves. White's pawn moves up.
bool ruleKPKP(Square whiteKing, Square blackKing, Square whitePawn, Square blackPawn);

/// Rook and pawn against rook, from the table of losing defender squares. White's pawn moves up.
int ruleKRPKR(Square strongKing, Square weakKing, Square pawn, Square strongRook, Square weakRook,
              bool strongToMove);

/// Bishop and pawn against bishop: the defending king in front of the pawn, or a bishop of the other colour
/// that controls its path, holds the draw.
int ruleKBPKB(Square strongKing, Square strongBishop, Square pawn, Square weakKing, Square weakBishop,
              int score);

/// Whether Us, with bishops and pawns only, cannot win: rook's pawns with the wrong bishop, and blocked
/// knight's pawns in front of the enemy king.
template <Colour Us>
bool bishopRookPawnDraw(const Position& pos);

/// How unbalanced the pawns are: passed pawns, and files that only one colour's pawns hold.
int pawnImbalanceCount(const Position& pos, SquareSet passers);

} // namespace EndgameRules
