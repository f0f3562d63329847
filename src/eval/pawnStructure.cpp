// What the pawns are worth by themselves. This fills the pawn cache; pawns.cpp adds what the pieces change.
#include "eval/evaluate.h"

#include "eval/boardWeights.h"
#include "params/evalTables.h"
#include "params/evalWeights.h"

using BitBoard::countBits;

namespace {

template <Colour Us>
constexpr SquareSet doublePawnAttacks(SquareSet pawns) {
    // The squares between two pawns on a rank, moved forward: White's pawns on c4 and e4 give d4,
    // then d5.
    return forward<Us>(west(pawns) & east(pawns));
}

int sumByFile(const ParamTable<8>& table, SquareSet set) {
    int sum = 0;
    for (const Square square : eachSquare(set))
        sum += table[fileOf(square)];
    return sum;
}

/// The pawns as Us sees them.
template <Colour Us>
class PawnStructure {
public:
    explicit PawnStructure(const Position& pos)
        : ours(pos.pieces(Us, Pawn)), theirs(pos.pieces(Them, Pawn)) {}

    int score() const {
        const SquareSet files = filesOf(ours);
        // Each island is counted at its western edge: pawns on files a, b and d leave a and d, so
        // 2.
        const int islands = countBits(files & ~east(files) & Rank1);
        const SquareSet doubled = ours & fillForward<Us>(forward<Us>(ours));
        const SquareSet isolated = ours & ~beside(files);
        const SquareSet heldBack = ours & backward<Us>(theirAttacks & ~(ours | theirs));
        // A neighbour stands one rank ahead and none stands further back to come up in support:
        // with White's pawns on c3 and d2, d2 is left behind.
        const SquareSet leftBehind = backward<Us>(beside(ours)) & ~fillForward<Us>(ourAttacks);
        const SquareSet backwardPawns = heldBack & leftBehind & ~filesOf(theirs);

        // The penalties overlap: a backward pawn on its second or third rank pays the
        // semi-backward one as well.
        return sumBySquare<Us>(ProtectedPawnBonus, ours & ourAttacks) +
               sumBySquare<Us>(AttackedPawnBonus, theirs & ourAttacks) - PawnIslandPenalty * islands -
               sumByFile(PawnDoubledPenalty, doubled) - sumByFile(PawnIsolatedPenalty, isolated) -
               PawnBackwardPenalty * countBits(backwardPawns) -
               PawnSemiBackwardPenalty1 * countBits(heldBack & relativeSquares(Us, Rank2)) -
               PawnSemiBackwardPenalty2 * countBits(heldBack & relativeSquares(Us, Rank3));
    }

    SquareSet outposts() const { return ourAttacks & ~fillForward<Them>(theirAttacks); }

    SquareSet passers() const { return unopposed(theirAttacks); }

    int passerBase() const {
        const SquareSet passed = passers();
        int base = 0;
        for (const Square pawn : eachSquare(passed)) {
            // Pawn ranks run from 1 to 6, counted from 0, so a pair has 36 entries: ranks 4 and 3
            // give 6 * 3 + 3 - 1 = 20.
            const int rank = relativeRank(Us, pawn);
            base += PassedPawnBonusX[fileOf(pawn)] + PassedPawnBonusY[rank];
            // A file has one passer at most, and a pair is counted once, from its western pawn.
            if (const SquareSet partner = passed & east(BitBoard::fileMask[fileOf(pawn)]))
                base +=
                    ConnectedPPBonus[6 * (rank - 1) + relativeRank(Us, BitBoard::lowestSquare(partner)) - 1];
        }
        // Every passer would qualify here too, since the outnumbered squares are a subset of the
        // attacked ones. The mask keeps it from scoring twice.
        for (const Square pawn : eachSquare(unopposed(outnumbered()) & ~passed))
            base += CandidatePassedPawnBonus[relativeRank(Us, pawn)];
        return base;
    }

    SquareSet stalePawns() const {
        const SquareSet attackedTwice = doublePawnAttacks<Them>(theirs);
        const SquareSet attackedOnce = theirAttacks & ~attackedTwice;
        // A square is active if a pawn there meets a lever. Where two enemy pawns attack it, one
        // of ours must be able to support it.
        SquareSet active = attackedOnce | (attackedTwice & pawnAttacks<Us>(safelyReachable(attackedOnce)));
        // Each round carries this one free step back: with a black pawn on d5, e4 is active for
        // White, then e3, then e2.
        for (int i = 0; i < MostSteps; i++)
            active |= backward<Us>(active & ~(ours | theirs));
        return ours & ~active;
    }

private:
    static constexpr Colour Them = !Us;
    /// How far ahead pawn play is followed.
    static constexpr int MostSteps = 4;

    /// The squares that more of their pawns attack than of ours.
    SquareSet outnumbered() const {
        // A side attacks a square with two pawns at most, so these sets cover 1 against 0, 2
        // against 0 and 2 against 1.
        return (theirAttacks & ~ourAttacks) |
               (doublePawnAttacks<Them>(theirs) & ~doublePawnAttacks<Us>(ours));
    }

    /// Our pawns that have no pawn ahead of them, and none of these squares beneath or ahead.
    SquareSet unopposed(SquareSet guarded) const {
        // Filling towards our side marks the squares behind each obstacle. Our own pawns are moved
        // back a step first, or each would rule itself out.
        return ours & ~fillForward<Them>(guarded | theirs | backward<Us>(ours));
    }

    /// The squares that our pawns, helping each other, can advance to without being outnumbered.
    SquareSet safelyReachable(SquareSet attackedOnce) const {
        SquareSet reached = ours & ~outnumbered();
        for (int i = 0; i < MostSteps; i++) {
            // An attacked square needs as many supporters as attackers, drawn from the squares
            // reached so far.
            const SquareSet safe =
                ~theirAttacks | (attackedOnce & pawnAttacks<Us>(reached)) | doublePawnAttacks<Us>(reached);
            reached |= forward<Us>(reached) & ~theirs & safe;
        }
        return reached;
    }

    const SquareSet ours;
    const SquareSet theirs;
    // Declared after the pawns, since members are initialised in this order and the attack sets
    // read them.
    const SquareSet ourAttacks = pawnAttacks<Us>(ours);
    const SquareSet theirAttacks = pawnAttacks<Them>(theirs);
};

} // namespace

SquareSet Evaluate::findStalePawns(const Position& pos) {
    return PawnStructure<White>(pos).stalePawns() | PawnStructure<Black>(pos).stalePawns();
}

[[gnu::noinline]] void Evaluate::fillPawnEntry(const Position& pos, PawnCacheEntry& entry) {
    const PawnStructure<White> white(pos);
    const PawnStructure<Black> black(pos);

    entry.key = pos.pawnKey();
    entry.structureScore = static_cast<S16>(white.score() - black.score());
    entry.whitePasserBase = static_cast<S16>(white.passerBase());
    entry.blackPasserBase = static_cast<S16>(black.passerBase());
    entry.passers = white.passers() | black.passers();
    entry.whiteOutpostSquares = white.outposts();
    entry.blackOutpostSquares = black.outposts();
    // No enemy pawn attacks a passer's square or one ahead of it, so every passer comes out as
    // stale and is removed here.
    entry.stalePawns = findStalePawns(pos) & ~entry.passers;
}
