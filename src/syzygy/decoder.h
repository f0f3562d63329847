// The compression of a table's values. A symbol stands for one value or for a pair of other symbols; the
// symbols are written in a canonical prefix code and packed into blocks of one size, and a sparse index says
// near which block to look for a position.
#pragma once

#include "syzygy/byteReader.h"

#include <array>
#include <optional>
#include <vector>

namespace Syzygy {

enum class TableKind { Wdl, Dtz };

/// Decodes one part of a table: the values of one side to move in one file group.
struct PairsDecoder {
    static constexpr U8 SingleValueFlag = 0x80;
    static constexpr int MaxCodeLength = 32;
    static constexpr int PrefixBits = 8;

    bool isSingleValued() const { return flags & SingleValueFlag; }

    /// The header's first byte. Its low bits say how a distance table's values are meant.
    U8 flags = 0;
    /// The value of all positions, in a single-valued part.
    U8 singleValue = 0;

    U64 positions = 0;
    int indexBits = 0; ///< There is an index entry for every 2^indexBits positions.
    int blockBits = 0; ///< A block has 2^blockBits bytes.
    U32 blockCount = 0;
    U8 extraBlocks = 0; ///< Size entries past the last block, which the last index entry may point into.

    /// By code length: the lowest code, aligned to the top bit, and the symbol it stands for. Longer codes
    /// are lower, and the codes of one length stand for consecutive symbols.
    std::array<U64, MaxCodeLength + 1> base{};
    std::array<U16, MaxCodeLength + 1> firstSymbol{};
    /// By the next PrefixBits of the stream: the shortest code that can begin so.
    std::array<U8, 1 << PrefixBits> shortestLength{};

    /// By symbol: the number of values that it stands for, less one.
    std::vector<U8> symbolLength;

    // Sections of the mapped file.
    Bytes symbolPattern; ///< By symbol: its two halves, or its value.
    Bytes indexTable;    ///< By stretch of positions: the block and offset of the middle one.
    Bytes sizeTable;     ///< By block: the number of its values, less one.
    Bytes data;
};

/// Reads a part's header and dictionary. Throws CorruptedTable.
PairsDecoder buildDecoder(ByteReader& reader, U64 positions, TableKind kind);

// A file keeps the sections of one sort together, so each of these is called for all parts in turn.
void readIndexTable(ByteReader& reader, PairsDecoder& decoder);
void readSizeTable(ByteReader& reader, PairsDecoder& decoder);
void readBlocks(ByteReader& reader, PairsDecoder& decoder);

/// Nothing when the index is outside the part, or when damage leads outside a section.
std::optional<U8> decodeValue(const PairsDecoder& decoder, U64 index);

} // namespace Syzygy
