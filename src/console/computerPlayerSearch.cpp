// The searching side of the computer player: book moves, searches, draw claims and the analysis of test
// positions.
#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "console/computerPlayer.h"
#include "tables/history.h"
#include "tables/killerTable.h"
#include "treelog/nullTreeLogWriter.h"
#include "util/output.h"

#include <algorithm>

namespace {

/// A search needs room for one key at every ply beyond those of the game.
constexpr int SpareKeys = 200;

/// The player's table until the console game enlarges it, as the exponent of its number of slots.
constexpr int InitialTableLog2Size = 15;

/// The least remaining depth, in plies, at which a search asks the tablebases. A game's search leaves them
/// to the root, since none of its nodes has that much depth left; a test position's asks them everywhere.
constexpr int GameProbeDepth = 100;
constexpr int AnalysisProbeDepth = 0;

/// The tables that one search of the player works with besides the player's own.
struct FreshTables {
    FreshTables() {
        killers.clearAll();
        history.clear();
    }

    KillerTable killers;
    History history;
    NullTreeLogWriter treeLog;
};

MoveList orderedLegalMoves(Search& search, const Position& pos) {
    MoveList moves = MoveGenerator::legalMoves(pos);
    search.scoreMoves(moves, 0, 0);
    return moves;
}

/// Whether the key occurs twice among the even-numbered plies back from `newest` down to `oldest`.
bool occursTwice(const std::vector<U64>& keys, int newest, int oldest, U64 key) {
    int matches = 0;
    for (int i = newest; i >= oldest; i -= 2)
        if (keys[i] == key && ++matches == 2)
            return true;
    return false;
}

/// Clears the player's current search on every way out of the search.
class CurrentSearch {
public:
    CurrentSearch(Search*& slot, Search& search) : current(slot) { current = &search; }
    ~CurrentSearch() { current = nullptr; }
    CurrentSearch(const CurrentSearch&) = delete;
    CurrentSearch& operator=(const CurrentSearch&) = delete;

private:
    Search*& current;
};

} // namespace

ComputerPlayer::ComputerPlayer() {
    hashTable.setLog2Size(InitialTableLog2Size);
    initEngine();
    evalTables = Evaluate::makeHashTables();
}

std::string ComputerPlayer::nextCommand(const Position& pos, bool, const std::vector<Position>& history) {
    const int count = static_cast<int>(history.size());
    std::vector<U64> hashList(count + SpareKeys, 0);
    std::ranges::transform(history, hashList.begin(), &Position::zobristKey);

    hashTable.advanceGeneration();
    FreshTables fresh;
    SearchTableRefs tables{hashTable, fresh.killers, fresh.history, *evalTables};
    Search search(pos, hashList, count, tables, parallel, nullptr, fresh.treeLog);

    const MoveList moves = orderedLegalMoves(search, pos);
    if (moves.empty())
        return "swap";

    if (bookEnabled) {
        Move bookMove;
        book.pickMove(pos, bookMove);
        if (!bookMove.isNone()) {
            printLine("Book moves: ", book.listMoves(pos));
            return TextIO::moveToText(pos, bookMove, false);
        }
    }

    Move best;
    {
        const CurrentSearch running(currentSearch, search);
        search.installListener(listener);
        Position scratch = pos;
        if (moves.count == 1 && drawClaimText(scratch, hashList, count, moves[0]).empty()) {
            best = moves[0];
            best.score = 0;
        } else {
            search.setTimeLimits(minTimeMs, maxTimeMs);
            best = search.runIterativeSearch(moves, maxDepth, maxNodes, verbose, 1, false, GameProbeDepth);
        }
    }

    // A player who cannot win claims the draw that the rules give.
    if (best.score < 1) {
        Position scratch = pos;
        if (std::string claim = drawClaimText(scratch, hashList, count, best); !claim.empty())
            return claim;
    }
    return TextIO::moveToText(pos, best, false);
}

void ComputerPlayer::setTimeLimits(int minMs, int maxMs) {
    minTimeMs = minMs;
    maxTimeMs = maxMs;
    if (currentSearch != nullptr)
        currentSearch->setTimeLimits(minMs, maxMs);
}

AnalysisResult ComputerPlayer::analyzePosition(Position& pos, int timeMs) {
    std::vector<U64> hashList(SpareKeys, 0);
    hashTable.advanceGeneration();
    FreshTables fresh;
    SearchTableRefs tables{hashTable, fresh.killers, fresh.history, *evalTables};
    Search search(pos, hashList, 0, tables, parallel, nullptr, fresh.treeLog);

    const MoveList moves = orderedLegalMoves(search, pos);
    search.setTimeLimits(timeMs, timeMs);
    const Move best = search.runIterativeSearch(moves, -1, -1, false, 1, false, AnalysisProbeDepth);

    std::string text = TextIO::moveToText(pos, best, false) + ' ';
    UndoRecord undo;
    pos.applyMove(best, undo);
    text += hashTable.pvToText(pos);
    pos.undoMove(best, undo);
    return {best, text};
}

std::string ComputerPlayer::drawClaimText(Position& pos, std::vector<U64>& hashList, int count,
                                          const Move& move) {
    // Keys are compared only with positions an even number of plies back, at least four, and not before the
    // last capture or pawn move.
    const int plies = pos.reversiblePlies();
    const U64 key = pos.zobristKey();
    if (plies >= FiftyMovePlies)
        return "draw 50";
    // A clock that a position was set up with may be below zero: then no earlier position counts.
    if (occursTwice(hashList, count - 4, count - std::clamp(plies, 0, count), key))
        return "draw rep";

    const std::string moveText = TextIO::moveToText(pos, move, false);
    hashList[count] = key;
    UndoRecord undo;
    pos.applyMove(move, undo);
    std::string claim;
    if (pos.reversiblePlies() >= FiftyMovePlies)
        claim = "draw 50 " + moveText;
    else if (occursTwice(hashList, count - 3, count + 1 - std::clamp(pos.reversiblePlies(), 0, count + 1),
                         pos.zobristKey()))
        claim = "draw rep " + moveText;
    pos.undoMove(move, undo);
    return claim;
}
