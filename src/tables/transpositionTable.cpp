/*
 * Sizes the shared slot array and decides what stays in it. The low bits of a key pick a slot, and
 * flipping the lowest index bit gives the other slot of its bucket. writeEntry fills one of the
 * two, while playableEntry reads through lookup and passes on only entries with a legal move,
 * which lets both line builders walk from position to position. The slots, the index mask and the
 * generation belong together, so setLog2Size and clearAll change them as a set.
 */
#include "tables/transpositionTable.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>
#include <type_traits>
#include <unordered_set>

namespace {

/// A shallower result of the same kind is worth storing only when it tightens the bound.
bool addsNothing(const TranspositionEntry& stored, int score, ScoreBound bound, int ply, int depth) {
    if (depth >= stored.depth() || bound != stored.bound())
        return false;
    // With a stored lower bound of 50, a shallower lower bound of 30 is dropped, but one of 70
    // replaces it.
    return bound == ScoreBound::EXACT || (bound == ScoreBound::AT_LEAST && score <= stored.score(ply)) ||
           (bound == ScoreBound::AT_MOST && score >= stored.score(ply));
}

} // namespace

void TranspositionTable::setLog2Size(int log2Size) {
    // Needs at least 1, because a bucket takes two slots, and less than 64, the width of the
    // shift.
    const U64 wanted = U64{1} << log2Size;
    // Tested by division, since the product itself could wrap round to a small size that the
    // system would grant.
    if (wanted > std::numeric_limits<std::size_t>::max() / sizeof(TranspositionSlot))
        throw std::bad_alloc();
    const auto count = static_cast<std::size_t>(wanted);

    if (count != slots.size()) {
        // Fresh memory, even to shrink, so that the old is given back; the slots that fit move over.
        SystemPages resized(count * sizeof(TranspositionSlot));
        const std::span<TranspositionSlot> resizedSlots = slotsIn(resized, count);
        std::ranges::copy(slots.first(std::min(count, slots.size())), resizedSlots.begin());
        // The copy above reads the old pages, so they may be let go only now.
        memory = std::move(resized);
        slots = resizedSlots;
    }
    // The count is a power of two, so 8 slots give the mask 7, and any key lands on 0 to 7.
    indexMask = count - 1;
    generation = 0;
}

void TranspositionTable::clearAll() {
    const std::size_t count = slots.size();
    try {
        memory.zero();
        slots = slotsIn(memory, count);
        return;
    } catch (const std::bad_alloc&) {
        // With no slots left, setLog2Size sees a different size and copies nothing from the lost
        // pages.
        slots = {};
        indexMask = 0;
    }
    // The system took the pages back and would not give them again: the largest smaller table that it will
    // give, in the same generation.
    const U8 keptGeneration = generation;
    // For a power of two this is its logarithm less one: 1024 slots are retried as 512. Two slots
    // are retried as two.
    if (!resizeToFit(std::max(std::countr_zero(count) - 1, 1)))
        throw std::bad_alloc();
    // setLog2Size has just set it to 0.
    generation = keptGeneration;
}

bool TranspositionTable::resizeToFit(int log2Size) {
    for (; log2Size >= 1; log2Size--) {
        try {
            setLog2Size(log2Size);
            return true;
        } catch (const std::bad_alloc&) {
        }
    }
    return false;
}

std::span<TranspositionSlot> TranspositionTable::slotsIn(const SystemPages& pages, std::size_t count) {
    // Zero bytes are an empty slot, so the slots are taken as they lie: no page is touched before a search
    // needs it.
    static_assert(alignof(TranspositionSlot) <= CacheLineSize &&
                  std::is_trivially_destructible_v<TranspositionSlot>);
    return {reinterpret_cast<TranspositionSlot*>(pages.data()), count};
}

// Generation counts first, then exactness, then depth: a shallow exact entry of this generation
// outranks a deep bound of it. A full tie is false both ways.
bool TranspositionTable::isMoreValuable(const TranspositionEntry& a, const TranspositionEntry& b) const {
    const auto isCurrent = [this](const TranspositionEntry& entry) {
        return entry.generation() == generation;
    };
    const auto isExact = [](const TranspositionEntry& entry) { return entry.bound() == ScoreBound::EXACT; };
    if (isCurrent(a) != isCurrent(b))
        return isCurrent(a);
    if (isExact(a) != isExact(b))
        return isExact(a);
    return a.depth() > b.depth();
}

void TranspositionTable::writeEntry(U64 key, const Move& move, ScoreBound bound, int ply, int depth,
                                    int evalScore) {
    depth = std::max(depth, 0);
    const std::size_t index = key & indexMask;
    const TranspositionEntry first(slots[index]);
    const TranspositionEntry second(slots[index ^ 1]);
    // An entry with the same key is reused wherever it lies, so that no second copy arises.
    // Otherwise the less valuable of the two gives way, and on a tie the second.
    const bool useFirst = first.key() == key || (second.key() != key && isMoreValuable(second, first));

    TranspositionEntry entry = useFirst ? first : second;
    // Starting from a blank entry keeps the displaced position's move from surviving under the new
    // key.
    if (entry.key() != key)
        entry = TranspositionEntry(key);
    else if (addsNothing(entry, move.score, bound, ply, depth))
        return;

    if (!move.isNone())
        entry.setMove(move);
    entry.setScore(move.score, ply);
    entry.setDepth(depth);
    entry.setGeneration(generation);
    entry.setBound(bound);
    entry.setEvalScore(evalScore);
    entry.storeIn(slots[useFirst ? index : index ^ 1]);
}

TranspositionEntry TranspositionTable::playableEntry(const Position& pos) {
    TranspositionEntry entry;
    lookup(pos.clockAdjustedKey(), entry);
    // An entry stored without a move fails this test too, so callers can apply the move they get.
    return !entry.isEmpty() && MoveGenerator::legalMoves(pos).contains(entry.move()) ? entry
                                                                                     : TranspositionEntry();
}

void TranspositionTable::collectPvMoves(const Position& pos, const Move& first, std::vector<Move>& pv) {
    Position reached = pos;
    std::unordered_set<U64> visited;
    for (Move move = first; !move.isNone(); move = playableEntry(reached).move()) {
        pv.push_back(move);
        reached.applyMove(move);
        // Stored moves can form a cycle, which would never end. The starting position is not in
        // the set, so a line may come back to it once.
        if (!visited.insert(reached.zobristKey()).second)
            break;
    }
}

std::string TranspositionTable::pvToText(const Position& pos) {
    Position reached = pos;
    std::unordered_set<U64> visited;
    std::string text;
    for (auto entry = playableEntry(reached); !entry.isEmpty(); entry = playableEntry(reached)) {
        if (!text.empty())
            text += ' ';
        if (entry.bound() != ScoreBound::EXACT)
            text += entry.bound() == ScoreBound::AT_MOST ? '<' : '>';
        // The text has to be made before the move is applied, from the position it is played in.
        text += TextIO::moveToText(reached, entry.move(), false);
        reached.applyMove(entry.move());
        if (!visited.insert(reached.zobristKey()).second)
            break;
    }
    return text;
}
