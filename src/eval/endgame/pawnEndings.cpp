// Endings with a single pawn: against a queen, and with a rook or a bishop on each side, where the defence
// holds and how far. Also how unbalanced the pawns of a rook ending are.
#include "eval/boardWeights.h"
#include "eval/endgame/bitTables.h"
#include "eval/endgame/boardTurn.h"
#include "eval/endgame/endgameRules.h"

#include <algorithm>
#include <cstdlib>

namespace EndgameRules {

namespace {

/// The squares from `first` to `last` on one rank.
constexpr SquareSet row(Square first, Square last) {
    SquareSet set = 0;
    for (Square square = first; square <= last; square++)
        set |= squareBit(square);
    return set;
}

/// Where the strong king must stand to stop a bishop's or rook's pawn on its seventh rank in time. For a
/// rook's pawn the defending king in the corner can still be stalemated, with the queen on the knight's file.
struct QueenAgainstPawn {
    Square pawn;
    SquareSet strongKingInTime;
    Square corner;       ///< NoSquare: no stalemate defence
    SquareSet queenFile; ///< that gives the stalemate
};

// clang-format off
constexpr QueenAgainstPawn QueenAgainstPawns[] = {
    {C2, row(A1, E1) | row(A2, E2) | row(A3, E3) | row(A4, C4),                NoSquare, 0},
    {F2, row(D1, H1) | row(D2, H2) | row(D3, H3) | row(F4, H4),                NoSquare, 0},
    {A2, row(A1, E1) | row(A2, E2) | row(A3, E3) | row(A4, E4) | row(A5, D5), A1,       FileB},
    {H2, row(D1, H1) | row(D2, H2) | row(D3, H3) | row(D4, H4) | row(E5, H5), H1,       FileG},
};
// clang-format on

/// The squares in front of a white pawn on its file.
constexpr SquareSet aheadOf(Square pawn) {
    return fillForward<White>(squareBit(pawn + 8));
}

} // namespace

int ruleKQKP(Square strongKing, Square queen, Square weakKing, Square pawn, bool strongToMove, int score) {
    constexpr int Approach = 80;    ///< for the strong king next to the pawn
    constexpr int PerKingStep = 20; ///< less for each step that it stands farther away
    const int base = score + Approach - PerKingStep * BitBoard::kingDistance(pawn, strongKing);
    if (rankOf(weakKing) > 1 || std::abs(fileOf(weakKing) - fileOf(pawn)) > 2)
        return base;
    const auto* rule =
        std::ranges::find_if(QueenAgainstPawns, [pawn](const auto& entry) { return entry.pawn == pawn; });
    if (rule == std::end(QueenAgainstPawns))
        return base;
    const bool inTime = contains(rule->strongKingInTime, strongKing);
    if (weakKing == rule->corner && inTime && contains(rule->queenFile, queen))
        return strongToMove ? base : base / 50;
    return inTime ? base : base / 50;
}

int ruleKRPKR(Square strongKing, Square weakKing, Square pawn, Square strongRook, Square weakRook,
              bool strongToMove) {
    mirrorToQueenSide(pawn, strongKing, weakKing, strongRook, weakRook, pawn);
    const SquareSet losing = krpkrMasks[krpkrIndex(strongToMove ? 0 : 1, pawn, strongKing)];
    constexpr int PerRank = 25; ///< for each rank the pawn has advanced
    // What a losing square of the defending king adds, twice with no safe flight.
    constexpr int Losing = 100;
    const int base = PerRank * rankOf(pawn);

    const SquareSet blockers = squares(strongKing, weakKing, pawn, weakRook);
    const SquareSet guarded = BitBoard::whitePawnCaptures[pawn] | BitBoard::kingTargets[strongKing] |
                              BitBoard::rookTargets(strongRook, blockers);
    const SquareSet flight = BitBoard::kingTargets[weakKing] & ~guarded;

    if (contains(losing, weakKing))
        return base + (flight & ~losing ? Losing : 2 * Losing);
    return flight & losing ? (base + Losing) / 2 : (base + Losing) / 4;
}

int ruleKBPKB([[maybe_unused]] Square strongKing, Square strongBishop, Square pawn, Square weakKing,
              Square weakBishop, int score) {
    const bool strongOnDark = isDarkSquare(strongBishop);
    if (contains(aheadOf(pawn), weakKing) && isDarkSquare(weakKing) != strongOnDark)
        return 0;

    if (isDarkSquare(weakBishop) != strongOnDark) {
        const SquareSet path = aheadOf(pawn);
        const SquareSet watched =
            squareBit(weakBishop) | BitBoard::bishopTargets(weakBishop, squareBit(weakKing));
        const bool outOfReach = (weakBishop == B8 && pawn == A6) || (weakBishop == G8 && pawn == H6);
        if ((watched & path) && !outOfReach)
            return 0;
    }
    return contains(BitBoard::whitePassMask[pawn], weakKing) ? score / 4 : score;
}

int pawnImbalanceCount(const Position& pos, SquareSet passers) {
    const SquareSet pawns = pos.pieces(White, Pawn) | pos.pieces(Black, Pawn);
    return BitBoard::countBits(passers & pawns) +
           BitBoard::countBits(filesOnFirstRank(pos.pieces(White, Pawn)) ^
                               filesOnFirstRank(pos.pieces(Black, Pawn)));
}

} // namespace EndgameRules
