// Decoding the values of a table part, on parts that the test writes: every value must come back, whatever
// the sizes of the blocks and of the stretches that an index entry covers.

#include "syzygy/decoder.h"

#include "syzygy/tableWriter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace Syzygy;

/// Header, index, sizes and the blocks at the next multiple of 64, as in a file.
std::string layOut(const TableWriter::Part& part) {
    return TableWriter::Bytes()
        .append(part.header + part.indexTable + part.sizeTable)
        .padTo(64)
        .append(part.data)
        .text;
}

PairsDecoder readPart(const std::string& bytes, U64 positions, TableKind kind) {
    ByteReader reader(Bytes(reinterpret_cast<const U8*>(bytes.data()), bytes.size()));
    PairsDecoder decoder = buildDecoder(reader, positions, kind);
    readIndexTable(reader, decoder);
    readSizeTable(reader, decoder);
    readBlocks(reader, decoder);
    return decoder;
}

std::vector<U8> randomValues(std::size_t count, unsigned seed, int zeroRuns) {
    std::mt19937 random(seed);
    std::vector<U8> values;
    while (values.size() < count) {
        const unsigned roll = random() % 8;
        if (roll < 5)
            values.push_back(static_cast<U8>(roll));
        else if (roll == 5)
            values.insert(values.end(), {2, 4});
        else
            values.insert(values.end(), static_cast<std::size_t>(random() % zeroRuns + 1), 0);
    }
    values.resize(count);
    return values;
}

TEST(Decoder, EveryValueComesBack) {
    const struct {
        const char* what;
        std::size_t positions;
        int blockBits;
        int indexBits;
    } shapes[] = {
        // Blocks far smaller than a stretch: the walk from the middle crosses many blocks both ways.
        {"tiny blocks", 5000, 2, 7},    {"stretches of two", 3001, 3, 1},         {"one block", 700, 10, 9},
        {"a single position", 1, 2, 1}, {"stretches beyond the end", 100, 4, 10},
    };
    for (const auto& shape : shapes) {
        for (const int zeroRuns : {1, 9}) {
            const std::vector<U8> values = randomValues(shape.positions, unsigned(shape.positions), zeroRuns);
            const std::string bytes =
                layOut(TableWriter::compressedPart(values, shape.blockBits, shape.indexBits));
            const PairsDecoder decoder = readPart(bytes, values.size(), TableKind::Wdl);
            for (std::size_t i = 0; i < values.size(); ++i)
                ASSERT_EQ(decodeValue(decoder, i), values[i]) << shape.what << ", position " << i;
            EXPECT_EQ(decodeValue(decoder, values.size()), std::nullopt) << shape.what;
        }
    }
}

TEST(Decoder, SingleValuedPartReadsNoBlock) {
    const std::string bytes = layOut(TableWriter::singleValuePart(3));
    EXPECT_EQ(decodeValue(readPart(bytes, 1000, TableKind::Wdl), 999), 3);
    // Distances of such a part are all 0.
    EXPECT_EQ(decodeValue(readPart(bytes, 1000, TableKind::Dtz), 0), 0);
}

TEST(Decoder, DamagedDictionaryIsRefusedAtLoading) {
    const std::vector<U8> values = randomValues(500, 7, 4);
    const std::string sound = layOut(TableWriter::compressedPart(values, 4, 5));
    const auto patched = [&](std::size_t at, std::initializer_list<U8> bytes) {
        std::string copy = sound;
        for (const U8 byte : bytes)
            copy[at++] = static_cast<char>(byte);
        return copy;
    };
    // Symbol entries start at byte 16, 3 bytes each: symbol 5 is at 31.
    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"a symbol made of itself", patched(31, {5, 0x50, 0})},
        {"two symbols made of each other", patched(31, {6, 0x60, 0})},
        {"a symbol beyond the dictionary", patched(31, {0x20, 0, 0})},
        {"no symbols", patched(14, {0, 0})},
        {"a code longer than 32 bits", patched(8, {33})},
        {"shortest code longer than the longest", patched(8, {2, 3})},
        {"cut short", sound.substr(0, sound.size() - 1)},
    };
    for (const auto& damage : damages)
        EXPECT_THROW(readPart(damage.bytes, values.size(), TableKind::Wdl), CorruptedTable) << damage.what;
}

} // namespace
