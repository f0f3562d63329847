/*
 * Checks the tree log at two levels: the bytes of one encoded record, and the files a writer makes
 * from many. Records wait in memory until a batch is full, so contents are read back only after
 * closeFile or the writer's destructor. A writer opened for thread n adds ".n" to the base name,
 * so a TempFile's suffix must match the thread number given to openFile.
 */
#include "treelog/searchContext.h"
#include "treelog/treeLogFixture.h"

#include "chess/textio.h"

#include <filesystem>

namespace {

TEST(TreeLogRecord, NodeStartHasItsFixedBytes) {
    const TreeLogRecord record = encodeRecord(nodeStart(0, "e2e4", 1, 64));
    // Fields are packed without padding, low byte first: type 1 byte, end index and parent 4 each,
    // move, alpha and beta 2 each, ply 1, depth 2, extra 4, together 22. The move 0x070C is 12 +
    // 64 * 28, e2 and e4 counted from a1 = 0.
    const TreeLogRecord expected{0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x07,
                                 0x00, 0x83, 0x00, 0x7D, 0x01, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(record, expected);
}

TEST(TreeLogRecord, EveryTypeComesBackAsItWasWritten) {
    TreeLogEntry head;
    head.type = EntryType::POSITION_INCOMPLETE;
    head.part0 = {-1, 0x0123456789ABCDEF, 0xFEDCBA9876543210};
    TreeLogEntry words;
    words.type = EntryType::POSITION_PART1;
    words.part1 = {0x7FFFFFFF, 0xFEDCBA9876543210, 0x0123456789ABCDEF};
    TreeLogEntry state;
    state.type = EntryType::POSITION_PART2;
    state.part2 = {0x1F00FF0000000001, 255, 17, -2};
    // Ply 200 and depth 65535 use the top bit of their unsigned fields, so a signed read would
    // change them.
    TreeLogEntry start = nodeStart(123456, "h7h8q", 200, 65535, -32767, 32767, -5);
    start.start.endIndex = 0x40000000;
    const TreeLogEntry end = nodeEnd(99, -31999, ScoreBound::AT_MOST, -1, positionAfter("e4"), 0x7F00FF00);

    for (const TreeLogEntry& entry : {head, words, state, start, end}) {
        const TreeLogEntry decoded = decodeRecord(encodeRecord(entry));
        EXPECT_EQ(decoded.type, entry.type);
        // Only the fields of the type travel; the record of the same entry must be the same bytes again.
        EXPECT_EQ(encodeRecord(decoded), encodeRecord(entry));
    }
    // Equal bytes would not reveal a field lost in both directions, so some decoded values are
    // compared themselves.
    const TreeLogEntry decoded = decodeRecord(encodeRecord(end));
    EXPECT_EQ(decoded.end.score, -31999);
    EXPECT_EQ(decoded.end.hashKey, positionAfter("e4").clockAdjustedKey());
    EXPECT_EQ(decoded.end.extra, 0x7F00FF00);
    EXPECT_EQ(decodeRecord(encodeRecord(start)).start.depth, 65535);
    EXPECT_EQ(decodeRecord(encodeRecord(state)).part2.requestIndex, -2);
}

TEST(TreeLogWriter, WritesPositionsAsThreeRecordsOnlyTheFirstIncomplete) {
    TempFile file(".3");
    ParallelContext context;
    TreeLogWriter writer;
    writer.openFile(file.base(), context, 3);
    const Position pos = positionAfter("e4 c5 e5 d5");
    writer.writePosition(pos, 2, 1234, 300);
    EXPECT_EQ(writer.recordCount(), 3U);
    writer.writePosition(TextIO::parseFen(SecondPositionFen), 0, 0, 0);
    writer.closeFile();

    const Bytes log = file.bytes();
    ASSERT_EQ(log.size(), 6U * TreeLogRecordSize);
    EXPECT_EQ(log[0], 0);
    EXPECT_EQ(Bytes(log.begin() + 1, log.begin() + 5), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(log[22], 2);
    EXPECT_EQ(log[44], 3);
    // Record 3 starts at 3 * 22 = 66: the second position opens with type 1 where the first had 0.
    EXPECT_EQ(log[66], 1);
    // Type, extra and two words fill 1 + 4 + 8 + 8 = 21 bytes, which leaves the last one over.
    EXPECT_EQ(log[66 + 21], 0) << "unused bytes are zero";

    PackedPosition words;
    pos.pack(words);
    EXPECT_EQ(recordOf(log, 0).part0.word0, words[0]);
    EXPECT_EQ(recordOf(log, 0).part0.word1, words[1]);
    EXPECT_EQ(recordOf(log, 1).part1.extra, 0);
    EXPECT_EQ(recordOf(log, 1).part1.word2, words[2]);
    EXPECT_EQ(recordOf(log, 1).part1.word3, words[3]);
    const TreeLogEntry::PositionPart2 state = recordOf(log, 2).part2;
    EXPECT_EQ(state.word4, words[4]);
    EXPECT_EQ(state.requestThread, 2);
    // The log has one byte for this number, so 300 is kept as 44.
    EXPECT_EQ(state.extraByte, 300 % 256);
    EXPECT_EQ(state.requestIndex, 1234);
}

TEST(TreeLogWriter, HandsTheFileAThousandRecordsAtATime) {
    TempFile file(".0");
    const auto fileSize = [&] { return std::filesystem::file_size(file.path()); };
    ParallelContext context;
    TreeLogWriter writer;
    writer.openFile(file.base(), context, 0);
    const TreeLogEntry node = nodeStart(0, "e2e4", 1, 8);
    for (int i = 0; i < 1023; ++i)
        writer.writeNode(node);
    // file_size throws for a missing file, so this also shows that openFile creates it at once.
    EXPECT_EQ(fileSize(), 0U);
    EXPECT_EQ(writer.writeNode(node), 1023);
    // The 1024th record completes the batch: 1024 * 22 = 22528 bytes.
    EXPECT_EQ(fileSize(), 22'528U);
    for (int i = 0; i < 6; ++i)
        writer.writeNode(node);
    EXPECT_EQ(fileSize(), 22'528U);
    writer.closeFile();
    EXPECT_EQ(fileSize(), 1030U * TreeLogRecordSize);

    // A second close must not write the last six records again.
    writer.closeFile();
    EXPECT_EQ(fileSize(), 1030U * TreeLogRecordSize);
    EXPECT_FALSE(writer.isOpen());
}

TEST(TreeLogWriter, ClosesItsFileWhenDestroyed) {
    TempFile file(".5");
    {
        // The inner scope destroys the writer before the file is read.
        ParallelContext context;
        TreeLogWriter writer;
        writer.openFile(file.base(), context, 5);
        writer.writePosition(positionAfter(""), 0, 0, 0);
    }
    EXPECT_EQ(file.bytes().size(), 3U * TreeLogRecordSize);
}

TEST(TreeLogWriter, AFileThatCannotBeMadeIsSilentlyLeftOut) {
    const std::string folder = (std::filesystem::temp_directory_path() / "treelog-no-such-folder").string();
    ParallelContext context;
    TreeLogWriter writer;
    writer.openFile(folder + "/log", context, 0);
    EXPECT_TRUE(writer.isOpen());
    // 2000 records exceed a batch of 1024, so one is handed over before the close although there
    // is no file.
    for (int i = 0; i < 2000; ++i)
        writer.writeNode(nodeStart(0, "e2e4", 1, 8));
    writer.closeFile();
    writer.closeFile();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
