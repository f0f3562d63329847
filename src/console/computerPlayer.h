// The engine as a player of the console game, and the engine's one-time set-up that every mode runs first.
#pragma once

#include "book/book.h"
#include "console/player.h"
#include "console/testSuite.h"
#include "eval/evaluate.h"
#include "search/parallel.h"
#include "search/search.h"
#include "tables/transpositionTable.h"

#include <memory>
#include <string>
#include <vector>

/// Searches on the thread that asks it, with no helper threads, over a table of its own that it keeps from
/// move to move and game to game. Killers and history are made afresh for every search.
class ComputerPlayer : public Player {
public:
    ComputerPlayer();
    ~ComputerPlayer() override = default;

    ComputerPlayer(const ComputerPlayer&) = delete;
    ComputerPlayer& operator=(const ComputerPlayer&) = delete;

    /// A book move, or the move that the search finds, or a draw claim when the game is drawn or worse for
    /// the side to move and the rules allow one; "swap" when there is no legal move. Draw offers are ignored.
    std::string nextCommand(const Position& pos, bool drawOffered,
                            const std::vector<Position>& history) override;

    bool isHuman() const override { return false; }
    void setBookEnabled(bool on) override { bookEnabled = on; }

    /// Reaches the running search too, if there is one.
    void setTimeLimits(int minMs, int maxMs) override;

    void clearHashTable() override { hashTable.clearAll(); }

    /// Searches for the whole time, with neither book nor depth limit nor output, and sees no repetition
    /// of earlier positions. `pos` is used as scratch and left as it was.
    AnalysisResult analyzePosition(Position& pos, int timeMs);

    /// The command that claims a draw before `move` ("draw 50", "draw rep") or with it ("draw rep Nf3"), or
    /// the empty text when neither rule allows one. `hashList` holds the keys of the `count` positions before
    /// `pos`, oldest first, and room for one more, which is overwritten. `pos` is left as it was.
    static std::string drawClaimText(Position& pos, std::vector<U64>& hashList, int count, const Move& move);

    /// The console game plays with a larger table than the one a player starts with. Throws std::bad_alloc
    /// when the memory cannot be had, keeping the table as it was.
    void setHashTableLog2Size(int log2Size) { hashTable.setLog2Size(log2Size); }

    /// Makes the option registry and ties the tablebases and the derived evaluation tables to the options and
    /// tables they are computed from. Running it again changes nothing that can be seen: every listener it
    /// subscribes gives the same result for the same settings.
    static void initEngine();

    /// What the engine answers after "id name ", and the start of its about text.
    static const std::string engineIdText;
    static std::string buildEngineIdText();

    bool verbose = true; ///< the search prints its progress and result lines
    int minTimeMs = 10000;
    int maxTimeMs = 10000;
    int maxDepth = 100; ///< plies
    int maxNodes = -1;  ///< -1 for no limit

private:
    TranspositionTable hashTable;
    ParallelContext parallel{hashTable}; ///< a search needs one; it never gets a helper thread
    std::shared_ptr<Evaluate::EvalHashTables> evalTables;
    Book book{false};
    bool bookEnabled = true;
    Search* currentSearch = nullptr; ///< the search that runs inside nextCommand, for setTimeLimits
    std::shared_ptr<Search::Listener> listener; ///< stays empty: the console reads the search's own lines
};
