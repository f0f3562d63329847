// What the search knows about one position, in 16 bytes. The tablebases answer in this form too.
#pragma once

#include "chess/move.h"
#include "tables/score.h"
#include "util/relaxed.h"

/// An entry as the table holds it. Threads write slots without a lock, so the two words may come from
/// different writes. Storing the key mixed with the data makes such a torn slot fail the key check.
struct TranspositionSlot {
    Relaxed<U64> keyXorData;
    Relaxed<U64> data;
};

static_assert(sizeof(TranspositionSlot) == 16);

class TranspositionEntry {
public:
    TranspositionEntry() = default;
    explicit TranspositionEntry(U64 key) : key_(key) {}
    explicit TranspositionEntry(const TranspositionSlot& slot) : data(slot.data) {
        key_ = slot.keyXorData ^ data;
    }

    void storeIn(TranspositionSlot& slot) const {
        slot.keyXorData = key_ ^ data;
        slot.data = data;
    }

    U64 key() const { return key_; }

    Move move() const { return Move::unpack(static_cast<PackedMove>(get(MoveField))); }
    void setMove(const Move& move) { set(MoveField, move.pack()); }

    /// A mate is stored as its distance from the position, which holds wherever in the tree that recurs.
    int score(int ply) const {
        const int stored = static_cast<S16>(get(ScoreField));
        return isWinScore(stored) ? stored - ply : isLossScore(stored) ? stored + ply : stored;
    }
    void setScore(int score, int ply) {
        set(ScoreField, isWinScore(score) ? score + ply : isLossScore(score) ? score - ply : score);
    }

    int depth() const { return get(DepthField); }
    void setDepth(int depth) { set(DepthField, depth); }

    int generation() const { return get(GenerationField); }
    void setGeneration(int generation) { set(GenerationField, generation); }

    ScoreBound bound() const { return static_cast<ScoreBound>(get(BoundField)); }
    void setBound(ScoreBound bound) { set(BoundField, static_cast<int>(bound)); }
    bool isEmpty() const { return bound() == ScoreBound::EMPTY; }

    /// The static evaluation, or NO_SCORE when the node never needed it.
    int evalScore() const { return static_cast<S16>(get(EvalField)); }
    void setEvalScore(int score) { set(EvalField, score); }

    /// Whether the entry settles a node with this window and depth.
    bool allowsCutoff(int alpha, int beta, int ply, int wantedDepth) const {
        if (depth() < wantedDepth && depth() < depthToProve(score(0)))
            return false;
        return bound() == ScoreBound::EXACT || (bound() == ScoreBound::AT_LEAST && score(ply) >= beta) ||
               (bound() == ScoreBound::AT_MOST && score(ply) <= alpha);
    }

private:
    struct Field {
        int firstBit;
        int width;

        constexpr U64 mask() const { return ((U64{1} << width) - 1) << firstBit; }
    };

    static constexpr Field MoveField{0, 16};
    static constexpr Field ScoreField{16, 16};
    static constexpr Field DepthField{32, 10};
    static constexpr Field GenerationField{42, 4};
    static constexpr Field BoundField{46, 2};
    static constexpr Field EvalField{48, 16};

    int get(Field field) const { return static_cast<int>((data & field.mask()) >> field.firstBit); }
    void set(Field field, int value) {
        data = (data & ~field.mask()) | ((static_cast<U64>(value) << field.firstBit) & field.mask());
    }

    U64 key_ = 0;
    U64 data = 0;
};
