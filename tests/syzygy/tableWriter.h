// Writes small table files in the engine's format, so that decoding, loading and damage can be tested
// without real tables. The code has eight symbols: the values 0 to 4 and three pairs, so that runs of values
// are packed too; four of them take 4 bits and four take 3.
#pragma once

#include "util/types.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace TableWriter {

/// Little-endian numbers appended to a byte string.
class Bytes {
public:
    Bytes& u8(unsigned value) {
        text.push_back(static_cast<char>(value));
        return *this;
    }
    Bytes& u16(unsigned value) { return u8(value & 0xff).u8(value >> 8 & 0xff); }
    Bytes& u32(U32 value) { return u16(value & 0xffff).u16(value >> 16); }
    Bytes& append(const std::string& more) {
        text += more;
        return *this;
    }
    Bytes& padTo(std::size_t alignment) {
        while (text.size() % alignment)
            u8(0);
        return *this;
    }

    std::string text;
};

struct Symbol {
    std::vector<U8> values; ///< what it stands for
    unsigned left, right;   ///< its halves; a leaf has its value on the left and 0xfff on the right
};

/// Symbols 0-3 have 4-bit codes 0000-0011, symbols 4-7 3-bit codes 010-101.
inline const std::array<Symbol, 8> Dictionary = {{
    {{0}, 0, 0xfff},
    {{1}, 1, 0xfff},
    {{2}, 2, 0xfff},
    {{3}, 3, 0xfff},
    {{4}, 4, 0xfff},
    {{0, 0}, 0, 0},
    {{0, 0, 0, 0}, 5, 5},
    {{2, 4}, 2, 4},
}};

inline std::pair<unsigned, int> codeOf(unsigned symbol) {
    return symbol < 4 ? std::pair(symbol, 4) : std::pair(symbol - 2, 3);
}

/// The sections of one part of a table.
struct Part {
    std::string header, indexTable, sizeTable, data;
};

/// Every position has this value; nothing else is stored.
inline Part singleValuePart(U8 value, U8 flags = 0) {
    return {Bytes().u8(0x80 | flags).u8(value).text, "", "", ""};
}

/// The values packed into blocks of `blockBytes` bytes, each a list of symbols: at each position the longest
/// symbol that matches the values next in line.
struct Blocks {
    std::vector<std::vector<unsigned>> symbols;
    std::vector<std::size_t> starts; ///< the first position of each block, and then the number of positions
};

inline Blocks packIntoBlocks(const std::vector<U8>& values, std::size_t blockBytes) {
    Blocks blocks{.symbols = std::vector<std::vector<unsigned>>(1),
                  .starts = {0}}; // one empty block to begin
    std::size_t bitsInBlock = 0;
    for (std::size_t position = 0; position < values.size();) {
        unsigned best = values[position];
        for (unsigned symbol = 5; symbol < Dictionary.size(); ++symbol) {
            const std::vector<U8>& run = Dictionary[symbol].values;
            if (run.size() > Dictionary[best].values.size() && position + run.size() <= values.size() &&
                std::equal(run.begin(), run.end(), values.begin() + std::ptrdiff_t(position)))
                best = symbol;
        }
        const int length = codeOf(best).second;
        if (bitsInBlock + length > blockBytes * 8) {
            blocks.symbols.emplace_back();
            blocks.starts.push_back(position);
            bitsInBlock = 0;
        }
        blocks.symbols.back().push_back(best);
        bitsInBlock += length;
        position += Dictionary[best].values.size();
    }
    blocks.starts.push_back(values.size());
    return blocks;
}

/// The part's header: its settings, the code lengths and the dictionary.
inline std::string partHeader(U8 flags, int blockBits, int indexBits, std::size_t blockCount) {
    Bytes header;
    header.u8(flags).u8(blockBits).u8(indexBits).u8(0).u32(U32(blockCount));
    header.u8(4).u8(3).u16(4).u16(0); // lengths 3 and 4: the first symbol of each
    header.u16(Dictionary.size());
    for (const Symbol& symbol : Dictionary)
        header.u8(symbol.left & 0xff)
            .u8((symbol.left >> 8) | (symbol.right & 0xf) << 4)
            .u8(symbol.right >> 4);
    return header.text;
}

/// Each block's codes, most significant bit first, padded with zeros to the block's size.
inline std::string blockData(const Blocks& blocks, std::size_t blockBytes) {
    Bytes data;
    for (const std::vector<unsigned>& block : blocks.symbols) {
        std::string bytes(blockBytes, '\0');
        std::size_t bit = 0;
        for (const unsigned symbol : block) {
            const auto [code, length] = codeOf(symbol);
            for (int i = length - 1; i >= 0; --i, ++bit)
                if (code >> i & 1)
                    bytes[bit / 8] = char(bytes[bit / 8] | 0x80 >> bit % 8);
        }
        data.append(bytes);
    }
    return data.text;
}

/// Each entry names the block and offset of the middle position of its stretch of 2^indexBits positions, or
/// where it would be.
inline std::string indexEntries(const Blocks& blocks, int indexBits, std::size_t positions) {
    Bytes index;
    const std::vector<std::size_t>& starts = blocks.starts;
    const std::size_t stretch = std::size_t{1} << indexBits;
    for (std::size_t first = 0; first < positions; first += stretch) {
        const std::size_t middle = std::min(first + stretch / 2, positions - 1);
        const std::size_t block =
            std::size_t(std::upper_bound(starts.begin(), starts.end() - 1, middle) - starts.begin()) - 1;
        index.u32(U32(block)).u16(unsigned(middle - starts[block] + (first + stretch / 2 - middle)));
    }
    return index.text;
}

/// `indexBits` gives an index entry for every 2^indexBits positions, `blockBits` blocks of 2^blockBits bytes.
inline Part compressedPart(const std::vector<U8>& values, int blockBits, int indexBits, U8 flags = 0) {
    const std::size_t blockBytes = std::size_t{1} << blockBits;
    const Blocks blocks = packIntoBlocks(values, blockBytes);
    Bytes sizes; // each block's number of positions, less one
    for (std::size_t block = 0; block < blocks.symbols.size(); ++block)
        sizes.u16(unsigned(blocks.starts[block + 1] - blocks.starts[block] - 1));
    return {partHeader(flags, blockBits, indexBits, blocks.symbols.size()),
            indexEntries(blocks, indexBits, values.size()), sizes.text, blockData(blocks, blockBytes)};
}

constexpr U32 WdlMagic = 0x5d23e871;
constexpr U32 DtzMagic = 0xa50c66d7;

/// A file of a table without pawns whose men are all in the leading group, such as KQvK: the pieces are
/// the file's codes in index order, the low nibbles for side 0 and the high ones for side 1.
inline std::string pawnlessFile(U32 magic, U8 flags, const std::vector<U8>& pieces,
                                const std::vector<Part>& parts, const std::string& valueMaps = "") {
    Bytes file;
    file.u32(magic).u8(flags).u8(0); // the leading group is the only digit
    for (const U8 piece : pieces)
        file.u8(piece);
    file.padTo(2);
    for (const Part& part : parts)
        file.append(part.header);
    if (!valueMaps.empty())
        file.append(valueMaps).padTo(2);
    for (const Part& part : parts)
        file.append(part.indexTable);
    for (const Part& part : parts)
        file.append(part.sizeTable);
    for (const Part& part : parts)
        if (!part.data.empty())
            file.padTo(64).append(part.data);
    return file.text;
}

/// King and queen against king, in index order.
inline const std::vector<U8> KQvKPieces = {0x66, 0x55, 0xee};
constexpr std::size_t KQvKPositions = 31332;

} // namespace TableWriter
