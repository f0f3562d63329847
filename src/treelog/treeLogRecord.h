// The search-tree log's record: what one 22-byte record of a log file holds, and how its fields are laid out.
// A log is a headerless run of such records; a record's index in the file is how other records refer to it.
// Every field is little-endian and unaligned, so a log reads the same on every machine.
#pragma once

#include "chess/move.h"
#include "util/types.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

using S32 = std::int32_t;

enum class EntryType : U8 {
    POSITION_INCOMPLETE, ///< record 0 of a file whose forward links are still to be filled in
    POSITION_PART0,      ///< first of the three records of a position
    POSITION_PART1,
    POSITION_PART2,
    NODE_START, ///< the search entered a node
    NODE_END,   ///< the search left it
};

/// The index that a forward link holds until the reader fills it in, and keeps when there is nothing to link.
inline constexpr S32 NoRecord = -1;

/// A node's move from 0 to 0: the null move, which passes the turn. Only the squares count.
constexpr bool isNullMove(const Move& move) {
    return move.from == 0 && move.to == 0;
}

/// A node's move from 1 to 1: the search tried the same position again, with no move made.
constexpr bool isReSearchMarker(const Move& move) {
    return move.from == 1 && move.to == 1;
}

/// A NODE_START record. A node's children follow it, one subtree after another, up to its NODE_END.
struct TreeLogNodeStart {
    S32 endIndex = NoRecord; ///< of the NODE_END; NoRecord when the node never ended
    S32 parentIndex = 0;     ///< of the parent's NODE_START, or of the position's first record
    U16 move = 0;            ///< a PackedMove: 0 the null move, from 1 to 1 a re-search with no move made
    S16 alpha = 0;
    S16 beta = 0;
    U8 ply = 0;
    U16 depth = 0; ///< in eighths of a ply
    S32 extra = 0; ///< not interpreted
};

/// A NODE_END record.
struct TreeLogNodeEnd {
    S32 startIndex = 0;
    S16 score = 0;
    U8 bound = 0; ///< a ScoreBound; any other value means no bound
    S16 evalScore = 0;
    U64 hashKey = 0; ///< Position::clockAdjustedKey of the node's position
    S32 extra = 0;   ///< not interpreted
};

/// The unpacked form of a record. Only the fields of its type are read or written.
struct TreeLogEntry {
    EntryType type = EntryType::POSITION_PART0;

    /// A position's first record: words 0 and 1 of its PackedPosition.
    struct PositionPart0 {
        S32 nextIndex = NoRecord; ///< of the next position's first record
        U64 word0 = 0;
        U64 word1 = 0;
    } part0;

    /// A position's second record: words 2 and 3.
    struct PositionPart1 {
        S32 extra = 0; ///< not interpreted
        U64 word2 = 0;
        U64 word3 = 0;
    } part1;

    /// A position's third record: word 4 and who asked for the search.
    struct PositionPart2 {
        U64 word4 = 0; ///< side to move, castle rights, en-passant square and clocks
        U8 requestThread = 0;
        U8 extraByte = 0;     ///< not interpreted
        S32 requestIndex = 0; ///< of the requesting node, in the requesting thread's log
    } part2;

    TreeLogNodeStart start;
    TreeLogNodeEnd end;
};

inline constexpr int TreeLogRecordSize = 22;
using TreeLogRecord = std::array<U8, TreeLogRecordSize>;

namespace TreeLogLayout {

/// Where a field of type T starts in the record.
template <std::integral T>
struct Field {
    int offset;

    constexpr int end() const { return offset + static_cast<int>(sizeof(T)); }

    void store(TreeLogRecord& record, T value) const {
        auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i, bits = static_cast<decltype(bits)>(bits >> 8))
            record[offset + i] = static_cast<U8>(bits & 0xFF);
    }

    T load(const TreeLogRecord& record) const {
        std::make_unsigned_t<T> bits = 0;
        for (std::size_t i = sizeof(T); i-- > 0;)
            bits = static_cast<decltype(bits)>(bits << 8 | record[offset + i]);
        return static_cast<T>(bits);
    }
};

/// Byte 0 of every record.
inline constexpr Field<U8> type{0};

// POSITION_INCOMPLETE and POSITION_PART0
inline constexpr Field<S32> nextIndex{1};
inline constexpr Field<U64> word0{5};
inline constexpr Field<U64> word1{13};

// POSITION_PART1, laid out as the first record
inline constexpr Field<S32> part1Extra{1};
inline constexpr Field<U64> word2{5};
inline constexpr Field<U64> word3{13};

// POSITION_PART2
inline constexpr Field<U64> word4{1};
inline constexpr Field<U8> requestThread{9};
inline constexpr Field<U8> extraByte{10};
inline constexpr Field<S32> requestIndex{11};

// NODE_START
inline constexpr Field<S32> endIndex{1};
inline constexpr Field<S32> parentIndex{5};
inline constexpr Field<U16> move{9};
inline constexpr Field<S16> alpha{11};
inline constexpr Field<S16> beta{13};
inline constexpr Field<U8> ply{15};
inline constexpr Field<U16> depth{16};
inline constexpr Field<S32> startExtra{18};

// NODE_END
inline constexpr Field<S32> startIndex{1};
inline constexpr Field<S16> score{5};
inline constexpr Field<U8> bound{7};
inline constexpr Field<S16> evalScore{8};
inline constexpr Field<U64> hashKey{10};
inline constexpr Field<S32> endExtra{18};

/// Whether each field begins where the one before it ends, or later, and the last one fits the record.
template <typename... Fields>
constexpr bool inOrder(const Fields&... fields) {
    int end = type.end();
    return ((fields.offset >= end && (end = fields.end()) <= TreeLogRecordSize) && ...);
}

static_assert(inOrder(nextIndex, word0, word1) && word1.end() == 21);
static_assert(inOrder(part1Extra, word2, word3) && word3.end() == 21);
static_assert(inOrder(word4, requestThread, extraByte, requestIndex) && requestIndex.end() == 15);
static_assert(inOrder(endIndex, parentIndex, move, alpha, beta, ply, depth, startExtra) &&
              startExtra.end() == TreeLogRecordSize);
static_assert(inOrder(startIndex, score, bound, evalScore, hashKey, endExtra) &&
              endExtra.end() == TreeLogRecordSize);

} // namespace TreeLogLayout

/// The record of an entry. The bytes that its type does not use are zero.
TreeLogRecord encodeRecord(const TreeLogEntry& entry);

/// The entry of a record. A record of an unknown type yields that type and no fields.
TreeLogEntry decodeRecord(const TreeLogRecord& record);
