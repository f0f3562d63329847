/*
 * Expands the compressed values of one table part, in two phases. Loading calls buildDecoder
 * first, since the three section readers size their sections from the fields it fills in; their
 * order is that of the sections in the file. A probe enters at decodeValue, which narrows the
 * index to a block, then to a symbol in it, then to a leaf, handing on a Place each time. Loading
 * throws on damage, while a probe returns nothing. The decoder keeps views of the file's bytes,
 * which must outlive it.
 */
#include "syzygy/decoder.h"

namespace Syzygy {
namespace {

constexpr std::size_t SymbolBytes = 3;
constexpr int IndexEntryBytes = 6;
constexpr int SizeEntryBytes = 2;
constexpr int BlockAlignment = 64;
// As many as a 12-bit number can tell apart.
constexpr unsigned MaxSymbols = 4096;
constexpr int MaxSymbolLength = 255;

/// A dictionary entry: two 12-bit symbol numbers.
struct SymbolPair {
    // Tested in the right half only, so symbol 4095 can never be a right half.
    static constexpr unsigned LeafMark = 0xfff;

    bool isLeaf() const { return right == LeafMark; }
    U8 leafValue() const { return static_cast<U8>(left); }

    unsigned left;
    unsigned right;
};

SymbolPair pairOf(const PairsDecoder& decoder, unsigned symbol) {
    // The two numbers share the middle byte: bytes 34 12 56 (hex) give left 0x234 and right 0x561.
    const U8* entry = &decoder.symbolPattern[symbol * SymbolBytes];
    return {littleEndian16(entry) & 0xfffu, unsigned{littleEndian16(entry + 1)} >> 4};
}

void readPrefixCode(ByteReader& reader, PairsDecoder& decoder) {
    const int maxLength = reader.read8();
    const int minLength = reader.read8();
    // A length of at least 1 keeps the shifts by 64 - length below 64, and the upper limit keeps
    // it inside the arrays and the 32 bits that peek guarantees.
    requireSound(1 <= minLength && minLength <= maxLength && maxLength <= PairsDecoder::MaxCodeLength);
    for (int length = minLength; length <= maxLength; ++length)
        decoder.firstSymbol[length] = reader.read16();

    // The longest codes begin at 0. Those of each shorter length begin where the longer ones end.
    U64 lowestCode = 0;
    for (int length = maxLength - 1; length >= minLength; --length) {
        // The difference is the number of codes one bit longer. With firstSymbol 0 for length 3
        // and 2 for length 2, codes 000 and 001 are taken, so length 2 begins at (0 + 2 - 0) / 2 =
        // 1, which is 01.
        lowestCode = (lowestCode + decoder.firstSymbol[length] - decoder.firstSymbol[length + 1]) / 2;
        decoder.base[length] = lowestCode << (64 - length);
    }

    for (U64 prefix = 0; prefix < decoder.shortestLength.size(); ++prefix) {
        // The prefix followed by ones. Taking the highest such code gives a length that is never
        // too long; findSymbol lengthens it where the actual code is lower. The loop ends at
        // maxLength at the latest, whose base is still 0.
        const U64 highestCode =
            prefix << (64 - PairsDecoder::PrefixBits) | ~U64{0} >> PairsDecoder::PrefixBits;
        int length = minLength;
        while (highestCode < decoder.base[length])
            ++length;
        decoder.shortestLength[prefix] = static_cast<U8>(length);
    }
}

enum class Visit : U8 { NotYet, UnderWay, Done };

/// Also proves that the symbol unfolds into leaves, so that probes can follow the dictionary unchecked.
void computeSymbolLengths(PairsDecoder& decoder, unsigned symbol, std::vector<Visit>& visited) {
    // Meeting a symbol that is still under way means that it contains itself, which would recurse
    // without end.
    requireSound(symbol < visited.size() && visited[symbol] != Visit::UnderWay);
    if (visited[symbol] == Visit::Done)
        return;

    visited[symbol] = Visit::UnderWay;
    if (const SymbolPair pair = pairOf(decoder, symbol); !pair.isLeaf()) {
        computeSymbolLengths(decoder, pair.left, visited);
        computeSymbolLengths(decoder, pair.right, visited);
        // Both lengths are counts less one: halves of 3 and 2 values have lengths 2 and 1, and
        // together 2 + 1 + 1 = 4, for 5 values. Leaves keep the 0 from resize.
        const int length = decoder.symbolLength[pair.left] + decoder.symbolLength[pair.right] + 1;
        requireSound(length <= MaxSymbolLength);
        decoder.symbolLength[symbol] = static_cast<U8>(length);
    }
    visited[symbol] = Visit::Done;
}

void readDictionary(ByteReader& reader, PairsDecoder& decoder) {
    const unsigned symbolCount = reader.read16();
    requireSound(0 < symbolCount && symbolCount <= MaxSymbols);
    decoder.symbolPattern = reader.take(symbolCount * SymbolBytes);
    // An odd number of three-byte entries is padded to an even size.
    reader.take(symbolCount % 2);

    decoder.symbolLength.resize(symbolCount);
    std::vector<Visit> visited(symbolCount, Visit::NotYet);
    for (unsigned symbol = 0; symbol < symbolCount; ++symbol)
        computeSymbolLengths(decoder, symbol, visited);
}

/// A value's place: the block or symbol that holds it, and how many values precede it there.
struct Place {
    U32 holder;
    int offset;
};

/// Starts at the position that the index names, and walks over the blocks between it and the one wanted.
std::optional<Place> findBlock(const PairsDecoder& decoder, U64 index) {
    const U64 stretch = U64{1} << decoder.indexBits;
    const U8* entry =
        &decoder.indexTable[static_cast<std::size_t>(index >> decoder.indexBits) * IndexEntryBytes];
    std::size_t block = littleEndian32(entry);
    // Relative to the start of the block, and negative when the value lies in an earlier one. With
    // indexBits 4, index 35 uses entry 2 and is 3 - 8 = -5 from its middle; a stored offset of 2
    // makes that -3.
    S64 offset =
        littleEndian16(entry + 4) + static_cast<S64>(index & (stretch - 1)) - static_cast<S64>(stretch / 2);

    const auto valuesIn = [&](std::size_t number) {
        return littleEndian16(&decoder.sizeTable[number * SizeEntryBytes]) + 1;
    };
    // A block equal to the entry count is allowed, because the walk back decrements before it
    // reads.
    if (block > decoder.sizeTable.size() / SizeEntryBytes)
        return std::nullopt;
    while (offset < 0 && block > 0)
        offset += valuesIn(--block);
    while (block < decoder.blockCount && offset >= valuesIn(block))
        offset -= valuesIn(block++);

    if (offset < 0 || block >= decoder.blockCount)
        return std::nullopt;
    return Place{static_cast<U32>(block), static_cast<int>(offset)};
}

/// The bits of one block, highest first. Zeros follow its end; the next block is never read.
class BitStream {
public:
    explicit BitStream(Bytes block) : unread(block), bitsLeft(static_cast<S64>(block.size()) * 8) {
        window = nextWord() << 32;
        window |= nextWord();
    }

    /// At least the next 32 bits, aligned to the top.
    U64 peek() const { return window; }

    void skip(int bits) {
        window <<= bits;
        bitsLeft -= bits;
        emptyBits += bits;
        // At most 31 bits are empty before a skip of at most 32, so one word is enough. After 40
        // empty bits, the new word goes in 8 bits up, right below the unread ones.
        if (emptyBits >= 32) {
            emptyBits -= 32;
            window |= nextWord() << emptyBits;
        }
    }

    bool holds(int bits) const { return bits <= bitsLeft; }

private:
    U64 nextWord() {
        // Blocks are a multiple of 4 bytes, as blockBits is at least 2, so no partial word is lost
        // here.
        if (unread.size() < 4)
            return 0;
        const U32 word = bigEndian32(unread.data());
        unread = unread.subspan(4);
        return word;
    }

    Bytes unread;
    S64 bitsLeft;
    U64 window = 0;
    int emptyBits = 0;
};

/// Reads the block's symbols up to the one that holds the value.
std::optional<Place> findSymbol(const PairsDecoder& decoder, Place inBlock) {
    const std::size_t blockBytes = std::size_t{1} << decoder.blockBits;
    BitStream stream(decoder.data.subspan(inBlock.holder * blockBytes, blockBytes));

    for (int offset = inBlock.offset;;) {
        const U64 code = stream.peek();
        int length = decoder.shortestLength[code >> (64 - PairsDecoder::PrefixBits)];
        while (code < decoder.base[length]) // Ends at the longest codes, whose base is 0.
            ++length;

        // Codes of one length count upwards with their symbols. In the example of readPrefixCode,
        // 10 is one above 01, hence symbol 2 + 1 = 3.
        const U64 symbol = decoder.firstSymbol[length] + ((code - decoder.base[length]) >> (64 - length));
        // The zeros after the block's end can look like a code, so its bits must also be there.
        // Each round uses at least one, which bounds the loop.
        if (symbol >= decoder.symbolLength.size() || !stream.holds(length))
            return std::nullopt;

        const int values = decoder.symbolLength[static_cast<std::size_t>(symbol)] + 1;
        if (offset < values)
            return Place{static_cast<U32>(symbol), offset};
        offset -= values;
        stream.skip(length);
    }
}

/// Descends into whichever half holds the value until a leaf is reached.
U8 unfoldSymbol(const PairsDecoder& decoder, Place inSymbol) {
    SymbolPair pair = pairOf(decoder, inSymbol.holder);
    for (int offset = inSymbol.offset; !pair.isLeaf();) {
        // The offset stays below the current symbol's count. With 3 values on the left, offset 4
        // becomes offset 1 on the right.
        const int leftValues = decoder.symbolLength[pair.left] + 1;
        if (offset < leftValues) {
            pair = pairOf(decoder, pair.left);
        } else {
            offset -= leftValues;
            pair = pairOf(decoder, pair.right);
        }
    }
    return pair.leafValue();
}

} // namespace

PairsDecoder buildDecoder(ByteReader& reader, U64 positions, TableKind kind) {
    PairsDecoder decoder;
    decoder.positions = positions;
    decoder.flags = reader.read8();
    if (decoder.isSingleValued()) {
        // Read for both kinds, so that the reader stands at the next part's header.
        const U8 value = reader.read8();
        decoder.singleValue = kind == TableKind::Wdl ? value : 0;
        return decoder;
    }

    decoder.blockBits = reader.read8();
    decoder.indexBits = reader.read8();
    decoder.extraBlocks = reader.read8();
    decoder.blockCount = reader.read32();
    // Far wider than what tables use; within these limits no size or offset overflows.
    requireSound(2 <= decoder.blockBits && decoder.blockBits < 32);
    requireSound(1 <= decoder.indexBits && decoder.indexBits < 48);

    readPrefixCode(reader, decoder);
    readDictionary(reader, decoder);
    return decoder;
}

void readIndexTable(ByteReader& reader, PairsDecoder& decoder) {
    if (decoder.isSingleValued())
        return;
    const U64 stretch = U64{1} << decoder.indexBits;
    // Rounded up, so that a last, incomplete stretch has an entry too.
    decoder.indexTable = reader.take((decoder.positions + stretch - 1) / stretch * IndexEntryBytes);
}

void readSizeTable(ByteReader& reader, PairsDecoder& decoder) {
    // A single-valued part needs no test: its counts are still 0, and nothing is taken.
    decoder.sizeTable = reader.take((U64{decoder.blockCount} + decoder.extraBlocks) * SizeEntryBytes);
}

void readBlocks(ByteReader& reader, PairsDecoder& decoder) {
    if (decoder.isSingleValued())
        return;
    // Each part's blocks are aligned separately, counted from the start of the file.
    reader.alignTo(BlockAlignment);
    decoder.data = reader.take(U64{decoder.blockCount} << decoder.blockBits);
}

std::optional<U8> decodeValue(const PairsDecoder& decoder, U64 index) {
    // Comes before the single-valued case, so that NoIndex yields nothing there as well.
    if (index >= decoder.positions)
        return std::nullopt;
    if (decoder.isSingleValued())
        return decoder.singleValue;

    const std::optional<Place> inBlock = findBlock(decoder, index);
    if (!inBlock)
        return std::nullopt;
    const std::optional<Place> inSymbol = findSymbol(decoder, *inBlock);
    if (!inSymbol)
        return std::nullopt;
    return unfoldSymbol(decoder, *inSymbol);
}

} // namespace Syzygy
