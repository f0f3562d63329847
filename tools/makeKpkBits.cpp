// Works out king and pawn against king by retrograde analysis, and prints src/eval/endgame/kpkBits.cpp.
// The pawn's side wins once its pawn promotes where the other king cannot take the new queen; the other
// side draws by taking an unguarded pawn or by stalemate.
#include "eval/endgame/bitTables.h"
#include "tableWriter.h"

#include <vector>

using namespace EndgameRules;

namespace {

/// Whether the pawn's side wins, by side to move (0: the pawn's side) and the three squares.
class KpkSolver {
public:
    // Everything starts as not won, and passes repeat until one adds no win. Entries only ever
    // turn from false to true, so the loop must end, and what is still false then is a draw or an
    // impossible placement.
    KpkSolver() : wins(std::size_t{2} * 64 * 64 * 64) {
        while (improve())
            ;
    }

    bool won(int pawnSideToMove, Square pawnKing, Square defendingKing, Square pawn) const {
        return wins[at(pawnSideToMove, pawnKing, defendingKing, pawn)];
    }

private:
    // Each square takes six bits, with the pawn lowest: side 1, both kings on 0 and the pawn on 8
    // give 262144 + 8 = 262152.
    static int at(int toMove, Square pawnKing, Square defendingKing, Square pawn) {
        return ((toMove * 64 + pawnKing) * 64 + defendingKing) * 64 + pawn;
    }

    static bool isPlacement(Square pawnKing, Square defendingKing, Square pawn) {
        return pawnKing != pawn && defendingKing != pawn &&
               BitBoard::kingDistance(pawnKing, defendingKing) > 1;
    }

    bool pawnSideWins(Square king, Square enemyKing, Square pawn) const {
        if (contains(BitBoard::whitePawnCaptures[pawn], enemyKing))
            return false; // the other side's move was illegal
        for (const Square to : eachSquare(BitBoard::kingTargets[king] & ~squareBit(pawn)))
            if (BitBoard::kingDistance(to, enemyKing) > 1 && wins[at(1, to, enemyKing, pawn)])
                return true;
        const Square step = pawn + 8;
        // A blocked single step rules out the double step too, so nothing is left to try.
        if (step == king || step == enemyKing)
            return false;
        // Promotion is decided here because the table holds no pawns on the last rank.
        if (rankOf(step) == 7)
            return BitBoard::kingDistance(enemyKing, step) > 1 || BitBoard::kingDistance(king, step) == 1;
        if (wins[at(1, king, enemyKing, step)])
            return true;
        // From square 12 this is 28. The rank test comes first, so other pawns never use it.
        const Square doubleStep = pawn + 16;
        return rankOf(pawn) == 1 && doubleStep != king && doubleStep != enemyKing &&
               wins[at(1, king, enemyKing, doubleStep)];
    }

    // The pawn's king comes first, as in the table's index. One reply to a position not yet won is
    // enough to return false; a later pass asks again, once more wins are known.
    bool defenderLoses(Square enemyKing, Square king, Square pawn) const {
        const bool guarded = BitBoard::kingDistance(enemyKing, pawn) == 1;
        int moves = 0;
        for (const Square to : eachSquare(BitBoard::kingTargets[king])) {
            if (BitBoard::kingDistance(to, enemyKing) <= 1 || contains(BitBoard::whitePawnCaptures[pawn], to))
                continue;
            if (to == pawn) {
                if (!guarded)
                    return false;
                continue;
            }
            moves++;
            if (!wins[at(0, enemyKing, to, pawn)])
                return false;
        }
        // With no legal move, check means mate and a loss, while no check means stalemate and a
        // draw.
        const bool inCheck = contains(BitBoard::whitePawnCaptures[pawn], king);
        return moves > 0 || inCheck;
    }

    bool improve() {
        bool changed = false;
        for (int toMove = 0; toMove < 2; toMove++)
            for (Square pawnKing = A1; pawnKing <= H8; pawnKing++)
                for (Square defendingKing = A1; defendingKing <= H8; defendingKing++)
                    for (Square pawn = A2; pawn <= H7; pawn++) {
                        const int index = at(toMove, pawnKing, defendingKing, pawn);
                        // Skipping won entries is also what ends the passes: recomputing one would
                        // set `changed` every time.
                        if (wins[index] || !isPlacement(pawnKing, defendingKing, pawn))
                            continue;
                        // Results are stored at once, so later entries in the same pass already
                        // build on them.
                        wins[index] = toMove == 0 ? pawnSideWins(pawnKing, defendingKing, pawn)
                                                  : defenderLoses(pawnKing, defendingKing, pawn);
                        changed |= wins[index];
                    }
        return changed;
    }

    std::vector<bool> wins;
};

} // namespace

int main() {
    const KpkSolver solver;
    // Bits start at zero, so impossible placements read as not won.
    BitTable bits{};
    for (int toMove = 0; toMove < 2; toMove++)
        for (Square pawnKing = A1; pawnKing <= H8; pawnKing++) {
            if (mirrorsFiles(pawnKing))
                continue;
            for (Square defendingKing = A1; defendingKing <= H8; defendingKing++)
                for (Square pawn = A2; pawn <= H7; pawn++)
                    if (solver.won(toMove, pawnKing, defendingKing, pawn)) {
                        const int index = kpkIndex(toMove, pawnKing, defendingKing, pawn);
                        // Eight entries share a byte, lowest bit first: index 19 is bit 3 of byte
                        // 2. Code reading the table must use the same order.
                        bits[index / 8] |= U8(1 << (index % 8));
                    }
        }
    writeTable<U8>("build/release/tools/makeKpkBits > src/eval/endgame/kpkBits.cpp",
                   "King and pawn against king: where the pawn's side wins. See bitTables.h.",
                   "constinit const EndgameRules::BitTable EndgameRules::kpkBits", bits);
}
