// A search with tables of its own, and a listener that keeps what the search reports: what a test needs to
// run a search as the engine runs one, and to read what it said.
#pragma once

#include "search/search.h"
#include "support/positions.h"

#include <memory>
#include <vector>

/// What an owner keeps for its searches; by default a small table, so that a test starts at once.
struct SearchTables {
    TranspositionTable hashTable;
    KillerTable killers;
    History history;
    std::shared_ptr<Evaluate::EvalHashTables> evalTables = Evaluate::makeHashTables();
    ParallelContext parallel{hashTable};
    NullTreeLogWriter treeLog;

    /// The programs' table has 2^20 slots: 16 MB, the default size.
    explicit SearchTables(int log2Size = 16) { hashTable.setLog2Size(log2Size); }

    /// The table and the history as a new game finds them.
    void clear() {
        hashTable.clearAll();
        history.clear();
        killers.clearAll();
    }

    /// `gameKeys` are the keys of the positions before `pos`, oldest first.
    std::unique_ptr<Search> makeSearch(const Position& pos, const std::vector<U64>& gameKeys = {}) {
        SearchTableRefs refs{hashTable, killers, history, *evalTables};
        hashTable.advanceGeneration();
        return std::make_unique<Search>(pos, gameKeys, static_cast<int>(gameKeys.size()), refs, parallel,
                                        nullptr, treeLog);
    }
};

/// The keys of the positions of a game before its last one, and that last one.
struct GameRecord {
    std::vector<U64> keys;
    Position pos;
};

inline GameRecord playGame(std::string_view moves, std::string_view fen = TextIO::initialFen) {
    GameRecord game{{}, TextIO::parseFen(fen)};
    for (const std::string& text : splitWords(moves)) {
        game.keys.push_back(game.pos.zobristKey());
        game.pos = positionAfter(text, TextIO::formatFen(game.pos));
    }
    return game;
}

class RecordingListener final : public Search::Listener {
public:
    struct Line {
        int depth;
        int score;
        bool isMate;
        bool upperBound;
        bool lowerBound;
        std::vector<Move> pv;
        int pvIndex;
    };

    void reportDepth(int depth) override { depths.push_back(depth); }
    void reportCurrentMove(const Move&, int) override {}
    void reportPv(int depth, int score, int, U64, int, bool isMate, bool upperBound, bool lowerBound,
                  const std::vector<Move>& pv, int pvIndex, U64) override {
        lines.push_back({depth, score, isMate, upperBound, lowerBound, pv, pvIndex});
    }
    void reportStats(U64, int, U64, int) override { ++statsReports; }

    std::vector<int> depths;
    std::vector<Line> lines;
    int statsReports = 0;
};

/// Searches all legal moves to the depth, without a time limit, and returns the move found.
inline Move searchToDepth(Search& search, const Position& pos, int depth, int multiPV = 1) {
    search.setTimeLimits(-1, -1);
    return search.runIterativeSearch(MoveGenerator::legalMoves(pos), depth, -1, false, multiPV, false, 1);
}
