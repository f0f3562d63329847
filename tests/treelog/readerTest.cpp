/*
 * Checks TreeLogReader directly, without the browser, on logs that TreeLogWriter has just written.
 * Expected values are record numbers: a position takes three records, and a node one for its start
 * and one for its end, with its descendants in between. The first tests build logs of their own to
 * see how opening a file links its records in place, over long distances and at large offsets. The
 * rest share the sample log through a fixture and ask for children, parents, paths, positions and
 * keys. Where a test looks at the bytes a reader left behind, it closes the reader first.
 */
#include "treelog/searchContext.h"
#include "treelog/treeLogFixture.h"
#include "treelog/treeLogger.h"

#include <filesystem>
#include <optional>
#include <sstream>

namespace {

// Returns the list by value so that it can be compared in one expression. The index is signed
// because the root, which is -1, may be asked for too.
std::vector<U64> childrenOf(TreeLogReader& reader, S64 index) {
    std::vector<U64> children;
    reader.childrenOf(index, children);
    return children;
}

/// A log of the start position with e2e4 below it, and then the position `next` if there is one.
void writeOneNode(const TempFile& file, std::optional<Position> next = std::nullopt) {
    // Declared before the writer and therefore destroyed after it. Both are gone when the function
    // returns, so the caller can open the file.
    ParallelContext context;
    TreeLogWriter writer;
    writer.openFile(file.base(), context, 0);
    // Fills records 0 to 2; the node then starts at 3 and ends at 4, and the optional position
    // begins at 5.
    writer.writePosition(positionAfter(""), 0, 0, 0);
    const int node = writer.writeNode(nodeStart(0, "e2e4", 1, 8));
    writer.writeNode(nodeEnd(node, 0, ScoreBound::EXACT, 0, positionAfter("e4")));
    if (next)
        writer.writePosition(*next, 0, 0, 0);
}

TEST(TreeLogReader, CompletesAFileOnceInPlace) {
    TempFile file(".0");
    writeOneNode(file);
    std::ostringstream firstOpening;
    // The constructor does the linking and reports it to the stream; the file is closed before its
    // bytes are compared.
    TreeLogReader(file.path(), firstOpening).closeFile();
    EXPECT_EQ(firstOpening.str(), "Computing forward pointers...\nComputing forward pointers... done\n");
    const Bytes completed = file.bytes();
    // This type in the first record marks the log as complete and makes later openings skip the
    // work.
    EXPECT_EQ(recordOf(completed, 0).type, EntryType::POSITION_PART0);
    // No position follows, so the link is -1. The node's start, by contrast, now points to its end
    // at record 4.
    EXPECT_EQ(recordOf(completed, 0).part0.nextIndex, -1);
    EXPECT_EQ(recordOf(completed, 3).start.endIndex, 4);

    std::ostringstream secondOpening;
    TreeLogReader(file.path(), secondOpening).closeFile();
    EXPECT_EQ(secondOpening.str(), "");
    // A complete log must come through another opening byte for byte unchanged.
    EXPECT_EQ(file.bytes(), completed);
}

TEST(TreeLogReader, LinksEachPositionToTheNext) {
    TempFile file(".0");
    writeOneNode(file, positionAfter("d4"));
    std::ostringstream out;
    TreeLogReader reader(file.path(), out);
    // The second position lies at 5, after three records of the first and two of the node; the
    // root's children are found by following this link.
    EXPECT_EQ(childrenOf(reader, TreeLogReader::Root), (std::vector<U64>{0, 5}));
    reader.closeFile();
    EXPECT_EQ(recordOf(file.bytes(), 0).part0.nextIndex, 5);
    EXPECT_EQ(recordOf(file.bytes(), 5).part0.nextIndex, -1);
}

/// A chain of nested nodes whose ends lie blocks away from their starts, then many siblings.
TEST(TreeLogReader, LinksNodesAcrossManyBlocks) {
    TempFile file(".0");
    // Starts at 3 to 702, their ends in reverse order at 703 to 1402, and the siblings in pairs
    // from 1403 to 3402. The outermost node thus ends 1399 records after its start.
    constexpr int Depth = 700, Siblings = 1000;
    {
        ParallelContext context;
        TreeLogWriter writer;
        writer.openFile(file.base(), context, 0);
        writer.writePosition(positionAfter(""), 0, 0, 0);
        // Entry 0 is the position, so chain[ply] is the record of the node at that ply, and its
        // parent is the entry before it.
        std::vector<int> chain{0};
        // The remainder keeps the ply within 0 to 255 although the chain is 700 deep.
        for (int ply = 1; ply <= Depth; ++ply)
            chain.push_back(writer.writeNode(nodeStart(chain.back(), "----", ply % 256, 8)));
        // The deepest node ends first, as nested nodes must close from the inside out.
        for (int ply = Depth; ply >= 1; --ply)
            writer.writeNode(nodeEnd(chain[ply], ply, ScoreBound::EXACT, 0, positionAfter("")));
        // The inner call writes the start and returns its number, which the end then refers to.
        for (int i = 0; i < Siblings; ++i)
            writer.writeNode(nodeEnd(writer.writeNode(nodeStart(0, "----", 1, 8)), i, ScoreBound::EXACT, 0,
                                     positionAfter("")));
    }
    std::ostringstream out;
    TreeLogReader reader(file.path(), out);
    ASSERT_EQ(reader.numEntries(), 3U + 2 * (Depth + Siblings));
    // Skips the three records of the position, which are no nodes.
    for (U64 index = 3; index < reader.numEntries(); ++index) {
        TreeLogNodeStart start;
        TreeLogNodeEnd end;
        // Must work from a start and from an end alike; the check below needs the starts only,
        // since that is where the link to a distant end is followed.
        ASSERT_TRUE(reader.readNode(index, start, end));
        TreeLogEntry entry;
        reader.readRecord(index, entry);
        if (entry.type == EntryType::NODE_START) {
            ASSERT_EQ(end.startIndex, static_cast<S32>(index));
        }
    }
    // The outermost node of the chain counts as a child of the position as well, hence one more
    // than the siblings.
    EXPECT_EQ(childrenOf(reader, 0).size(), 1U + Siblings);
    EXPECT_EQ(childrenOf(reader, 3), (std::vector<U64>{4}));
    EXPECT_EQ(childrenOf(reader, 2 + Depth), std::vector<U64>{});
    std::vector<U64> path;
    reader.nodePath(2 + Depth, path);
    // The position and the 700 nodes below it, the last one included.
    EXPECT_EQ(path.size(), Depth + 1U);
}

/// The byte position of a record needs 64 bits in the 32-bit program too.
TEST(TreeLogReader, ReachesRecordsBeyondFourGigabytes) {
#ifdef _WIN32
    GTEST_SKIP() << "the gap would be written out in full";
#endif
    TempFile file(".0");
    {
        ParallelContext context;
        TreeLogWriter writer;
        writer.openFile(file.base(), context, 0);
        writer.writePosition(positionAfter(""), 0, 0, 0);
    }
    Bytes completed = file.bytes();
    // Marks the log as complete, so that opening it does not try to link the 200 million records
    // of the gap.
    patch(completed, 0, TreeLogLayout::type, static_cast<U8>(EntryType::POSITION_PART0));
    file.write(completed);
    // The offset passes 2^32 as soon as a record has 22 bytes or more, while the record number
    // itself still fits in 32 bits.
    constexpr U64 Far = 200'000'000;
    std::error_code error;
    // One record more than Far, so that Far is the last valid number and writing it does not
    // lengthen the file.
    std::filesystem::resize_file(file.path(), (Far + 1) * TreeLogRecordSize,
                                 error); // a gap of zeros, unstored
    if (error)
        GTEST_SKIP() << "no room for a sparse file: " << error.message();

    std::ostringstream out;
    TreeLogReader reader(file.path(), out);
    EXPECT_EQ(out.str(), "") << "the log was complete";
    ASSERT_EQ(reader.numEntries(), Far + 1);
    const TreeLogEntry node = nodeStart(0, "e2e4", 1, 8);
    reader.writeRecord(Far, node);
    TreeLogEntry far;
    // The neighbour must still be zeros, which read as POSITION_INCOMPLETE; a write that began too
    // early would show here.
    reader.readRecord(Far - 1, far);
    EXPECT_EQ(far.type, EntryType::POSITION_INCOMPLETE);
    reader.readRecord(Far, far);
    // Compared in encoded form, which covers all stored fields at once.
    EXPECT_EQ(encodeRecord(far), encodeRecord(node));
    // Looks at the beginning of the file again, after accesses at its far end.
    reader.readRecord(1, far);
    EXPECT_EQ(far.type, EntryType::POSITION_PART1);
    reader.closeFile();
    EXPECT_EQ(std::filesystem::file_size(file.path()), (Far + 1) * TreeLogRecordSize);
}

// The reader comes last because its initializer writes the log using the file and context above it
// and reports to the stream; on destruction it goes first.
class SampleLog : public ::testing::Test {
protected:
    TempFile file{".0"};
    ParallelContext context;
    std::ostringstream out;
    TreeLogReader reader{writeSampleLog(file.base(), context), out};
};

TEST_F(SampleLog, FindsChildrenFromAnyRecordOfTheirParent) {
    EXPECT_EQ(childrenOf(reader, TreeLogReader::Root), (std::vector<U64>{0, 17}));
    // Each of a position's three records, and either the start or the end of a node, must give the
    // same children. Nodes further down, such as 10 below the marker at 9, are not among them.
    for (const S64 position : {0, 1, 2})
        EXPECT_EQ(childrenOf(reader, position), (std::vector<U64>{3, 9, 13, 15}));
    for (const S64 node : {3, 8})
        EXPECT_EQ(childrenOf(reader, node), (std::vector<U64>{4, 6}));
    EXPECT_EQ(childrenOf(reader, 4), std::vector<U64>{});
    EXPECT_EQ(childrenOf(reader, 17), std::vector<U64>{20});
    EXPECT_EQ(childrenOf(reader, 20), std::vector<U64>{21});
    EXPECT_EQ(childrenOf(reader, 21), std::vector<U64>{});
}

TEST_F(SampleLog, FindsParentsAndPlaces) {
    // An end has the parent of its node, not its own start: 5 ends node 4, whose parent is 3.
    // Positions belong to the root, and the root is its own parent.
    const std::pair<S64, S64> parents[] = {{-1, -1}, {0, -1}, {19, -1}, {3, 0},
                                           {4, 3},   {5, 3},  {8, 0},   {21, 20}};
    for (const auto& [index, parent] : parents)
        EXPECT_EQ(reader.parentOf(index), parent) << index;
    // Places count from 0 among the siblings: record 0 has the children 3, 9, 13 and 15, so 13 is
    // at 2, and 16, the end of 15, is at 3.
    const std::pair<U64, int> places[] = {{0, 0}, {2, 0},  {18, 1}, {3, 0}, {6, 1},
                                          {7, 1}, {13, 2}, {16, 3}, {21, 0}};
    for (const auto& [index, place] : places)
        EXPECT_EQ(reader.childNumber(index), place) << index;
}

TEST_F(SampleLog, WalksFromANodeUpToItsPosition) {
    std::vector<U64> path;
    // The path ends with the record asked for, here the end 5 and not its start 4. The vector is
    // reused, so each call has to replace what it held.
    reader.nodePath(5, path);
    EXPECT_EQ(path, (std::vector<U64>{0, 3, 5}));
    reader.nodePath(21, path);
    EXPECT_EQ(path, (std::vector<U64>{17, 20, 21}));
    reader.nodePath(1, path);
    EXPECT_EQ(path, std::vector<U64>{1});

    std::vector<Move> moves;
    // The result is the number of the position the moves start from. The null move appears as a1a1
    // and the marker, further down, as b1b1; both stay in the sequence.
    EXPECT_EQ(reader.moveSequence(7, moves), 0);
    EXPECT_EQ(movesToUci(moves), "e2e4 a1a1");
    EXPECT_EQ(reader.moveSequence(11, moves), 0);
    EXPECT_EQ(movesToUci(moves), "b1b1 d2d4");
    // For a record of a position that very record comes back, 18 and not the first one, 17.
    EXPECT_EQ(reader.moveSequence(18, moves), 18);
    EXPECT_TRUE(moves.empty());
}

TEST_F(SampleLog, RebuildsThePositionOfEveryRecord) {
    Position e4Null = positionAfter("e4");
    e4Null.applyNullMove();
    // A node's record, be it start or end, stands for the board after its move, so 12, the end of
    // the marker, is the start position again.
    const std::pair<U64, Position> positions[] = {
        {1, positionAfter("")},
        {5, positionAfter("e4 e5")},
        {7, e4Null},
        {10, positionAfter("d4")}, // the re-search marker makes no move
        {12, positionAfter("")},
        {19, TextIO::parseFen(SecondPositionFen)},
        {21, positionAfter("e4 Kd7", SecondPositionFen)},
    };
    for (const auto& [index, pos] : positions)
        EXPECT_EQ(TextIO::formatFen(reader.positionAt(index)), TextIO::formatFen(pos)) << index;

    Position pos;
    // Asked through the last of the position's three records, yet the request data must come back
    // complete.
    const TreeLogReader::PositionRequest request = reader.readPosition(19, pos);
    EXPECT_EQ(request.requestThread, 1);
    EXPECT_EQ(request.requestIndex, 13U);
    EXPECT_EQ(request.extraByte, 7);
    EXPECT_EQ(request.extra, 0U);
}

TEST_F(SampleLog, FindsNodesAndPositionsByKey) {
    std::vector<U64> found;
    reader.findByHash(positionAfter("").clockAdjustedKey(), reader.numEntries(), found);
    // The marker at 9 leaves the board as it was and so has the same key as the position above it.
    EXPECT_EQ(found, (std::vector<U64>{0, 9}));
    reader.findByHash(positionAfter("e4").clockAdjustedKey(), reader.numEntries(), found);
    EXPECT_EQ(found, (std::vector<U64>{3, 13, 15}));
    // The limit is exclusive and applies to the end, which holds the key: node 15 ends at 16 and
    // drops out, while 13 ends at 14 and stays. Results are the numbers of the starts.
    reader.findByHash(positionAfter("e4").clockAdjustedKey(), 16, found);
    EXPECT_EQ(found, (std::vector<U64>{3, 13}));
    reader.findByHash(TextIO::parseFen(SecondPositionFen).clockAdjustedKey(), reader.numEntries(), found);
    EXPECT_EQ(found, std::vector<U64>{17});
}

} // namespace
