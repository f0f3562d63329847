// How often each quiet move, known by its piece and target square, caused a cut-off when it had the chance.
#pragma once

#include "chess/position.h"
#include "util/relaxed.h"

#include <algorithm>
#include <array>

/// One thread writes a table; workers that join one of its split points copy it meanwhile.
class History {
public:
    static constexpr int MaxScore = 49;

    void clear() { table = {}; }

    /// Lets a new search outweigh the earlier ones. The scores stay until their moves are recorded again.
    void scaleDown() {
        for (auto& row : table)
            for (Entry& entry : row) {
                entry.successCount = entry.successCount / 4;
                entry.failCount = entry.failCount / 4;
            }
    }

    /// `depth` is in whole plies, and the move has not been made on `pos`.
    void recordSuccess(const Position& pos, const Move& move, int depth) {
        entryFor(pos, move).record(weightOf(depth), 0);
    }
    void recordFail(const Position& pos, const Move& move, int depth) {
        entryFor(pos, move).record(0, weightOf(depth));
    }

    /// The move's rate of success, from 0 to MaxScore.
    int score(const Position& pos, const Move& move) {
        Entry& entry = entryFor(pos, move);
        if (const int cached = entry.cachedScore; cached != NotComputed)
            return cached;
        const int successes = entry.successCount;
        const int total = successes + entry.failCount;
        const int rate = total > 0 ? successes * MaxScore / total : 0;
        entry.cachedScore = rate;
        return rate;
    }

private:
    static constexpr int NotComputed = -1;

    /// Above this sum both counts are halved, so that old results fade.
    static constexpr int MaxTotal = 1300;

    struct Entry {
        Relaxed<S16> successCount;
        Relaxed<S16> failCount;
        Relaxed<S16> cachedScore = NotComputed;

        void record(int newSuccesses, int newFails) {
            const int successes = successCount + newSuccesses;
            const int fails = failCount + newFails;
            const int halvings = successes + fails > MaxTotal;
            successCount = successes >> halvings;
            failCount = fails >> halvings;
            cachedScore = NotComputed;
        }
    };

    static int weightOf(int depth) {
        static constexpr int WeightByDepth[] = {0, 1, 6, 19, 42, 56};
        return WeightByDepth[std::clamp(depth, 0, 5)];
    }

    Entry& entryFor(const Position& pos, const Move& move) { return table[pos.board(move.from)][move.to]; }

    std::array<std::array<Entry, SquareCount>, PieceCodeCount> table;
};
