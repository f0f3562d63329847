// The pawns in front of each king, friendly and hostile: the part of king safety that can be cached.
#include "eval/evaluate.h"

#include "eval/boardWeights.h"
#include "params/evalTables.h"
#include "params/evalWeights.h"

#include <algorithm>

using BitBoard::countBits;

namespace {

constexpr SquareSet QueenWing = FileA | FileB | FileC;
constexpr SquareSet CentreFiles = FileD | FileE;
constexpr SquareSet KingWing = FileF | FileG | FileH;

/// Empty for a king in the centre.
constexpr SquareSet wingOf(Square king) {
    return contains(QueenWing, king) ? QueenWing : contains(KingWing, king) ? KingWing : 0;
}

/// The kings and pawns of one side and its enemy, on a board turned so that the side plays upwards.
struct Shelter {
    Square king;
    Square theirKing;
    SquareSet ours;
    SquareSet theirs;

    int score() const {
        if (rankOf(king) > 1)
            return pawnStorm();
        const SquareSet kingFile = BitBoard::fileMask[fileOf(king)];
        const SquareSet files = kingFile | beside(kingFile);
        return cover(files) - openFiles(files) + pattern() + pawnStorm();
    }

    /// An enemy pawn right in front of the king is cover too: its own side cannot take it away.
    int cover(SquareSet files) const {
        const int sum = KingSafetyWeight1 * countBits(ours & files & Rank2) +
                        KingSafetyWeight2 * countBits(theirs & files & (Rank2 | Rank3)) +
                        KingSafetyWeight3 * countBits(ours & files & Rank3) +
                        KingSafetyWeight4 * countBits(theirs & files & Rank4);
        return std::min(sum, KingSafetyThreshold);
    }

    int openFiles(SquareSet files) const {
        const SquareSet withoutOurs = files & ~filesOf(ours) & Rank1;
        const SquareSet withoutTheirs = files & ~filesOf(theirs) & Rank1;
        return KingSafetyHalfOpenBCDEFG1 * countBits(withoutOurs & ~CentreFiles) +
               KingSafetyHalfOpenAH1 * countBits(withoutOurs & CentreFiles) +
               KingSafetyHalfOpenBCDEFG2 * countBits(withoutTheirs & ~CentreFiles) +
               KingSafetyHalfOpenAH2 * countBits(withoutTheirs & CentreFiles);
    }

    /// The pawns on the nine squares in front of a castled king.
    int pattern() const {
        const SquareSet nine = wingOf(king) & (Rank2 | Rank3 | Rank4);
        const auto index = [](Square pawn) {
            return 3 * (rankOf(pawn) - 1) + std::max(fileOf(pawn), fileOf(flipFile(pawn))) - fileOf(F2);
        };
        int sum = 0;
        for (const Square pawn : eachSquare(ours & nine))
            sum += PawnShelterTable[index(pawn)];
        for (const Square pawn : eachSquare(theirs & nine))
            sum -= PawnStormTable[index(pawn)];
        return sum;
    }

    /// With the kings on opposite wings, the pawns that face the enemy king are free to run at it.
    int pawnStorm() const {
        if ((wingOf(king) | wingOf(theirKing)) != (QueenWing | KingWing))
            return 0;
        int sum = 0;
        for (const Square pawn : eachSquare(ours & wingOf(theirKing)))
            sum += PawnStormBonus * (rankOf(pawn) - 5);
        return sum;
    }
};

template <Colour Us>
Shelter shelterOf(const Position& pos) {
    return {relativeSquare(Us, pos.king(Us)), relativeSquare(Us, pos.king(!Us)),
            relativeSquares(Us, pos.pieces(Us, Pawn)), relativeSquares(Us, pos.pieces(!Us, Pawn))};
}

[[gnu::noinline]] int shelterScore(const Position& pos) {
    return shelterOf<White>(pos).score() - shelterOf<Black>(pos).score();
}

} // namespace

int Evaluate::kingShelterTerm(const Position& pos) {
    const U64 key = KingSafetyCacheEntry::keyOf(pos);
    KingSafetyCacheEntry& entry = claimEntry(kingSafetyCache, key);
    if (entry.key != key) [[unlikely]] {
        entry.key = key;
        entry.shelterScore = shelterScore(pos);
    }
    return entry.shelterScore;
}
