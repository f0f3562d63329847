/*
 * Checks a transposition table from outside: a test writes entries under chosen keys, looks them
 * up again and infers from the answers what was kept, replaced or emptied. The fixture gives each
 * test its own table of 16 slots, so that collisions can be forced through the low bits of a key.
 * A lookup that hits also renews the entry's generation, so the order of lookups and generation
 * changes matters. Further tests resize, clear and print the table and follow principal lines
 * through it, and the last one covers the killer moves without the fixture.
 */
#include "tables/transpositionTable.h"
#include "tables/killerTable.h"

#include "support/positions.h"

#include <gtest/gtest.h>

#include <new>

namespace {

class TranspositionTableTest : public testing::Test {
protected:
    TranspositionTableTest() { table.setLog2Size(4); }

    TranspositionEntry lookup(U64 key) {
        TranspositionEntry entry;
        table.lookup(key, entry);
        return entry;
    }

    // Each entry gets the evaluation score 7, which StoresEveryField reads back. At the default
    // ply of 0 a mate score is stored unshifted.
    void write(U64 key, const Move& move, int score, ScoreBound bound, int depth, int ply = 0) {
        table.writeEntry(key, move.withScore(score), bound, ply, depth, 7);
    }

    TranspositionTable table;
    const Move e2e4 = TextIO::uciToMove("e2e4");
    const Move d2d4 = TextIO::uciToMove("d2d4");
    // Three keys of one bucket of two slots.
    static constexpr U64 KeyA = 0x1230;
    // With 16 slots the low four bits pick the slot: 0 for KeyA and KeyC, 1 for KeyB. Slots 0 and
    // 1 form the bucket, so the third key must push out one of the other two.
    static constexpr U64 KeyB = 0x4561;
    static constexpr U64 KeyC = 0x7890;
};

TEST_F(TranspositionTableTest, AMissSetsOnlyTheBound) {
    TranspositionEntry entry(99);
    entry.setMove(e2e4);
    entry.setBound(ScoreBound::EXACT);
    // A miss leaves the key 99 and the move in place, so a caller that reuses an entry must look
    // at the bound before any other field.
    table.lookup(KeyA, entry);
    EXPECT_EQ(entry.bound(), ScoreBound::EMPTY);
    EXPECT_EQ(entry.key(), 99u);
    EXPECT_EQ(entry.move(), e2e4);
}

TEST_F(TranspositionTableTest, StoresEveryField) {
    write(KeyA, e2e4, -123, ScoreBound::AT_MOST, 37);
    const TranspositionEntry entry = lookup(KeyA);
    EXPECT_EQ(entry.key(), KeyA);
    EXPECT_EQ(entry.move(), e2e4);
    EXPECT_EQ(entry.score(0), -123);
    EXPECT_EQ(entry.bound(), ScoreBound::AT_MOST);
    EXPECT_EQ(entry.depth(), 37);
    EXPECT_EQ(entry.evalScore(), 7);

    // A negative depth is held as 0.
    write(KeyC, NO_MOVE, 5, ScoreBound::EXACT, -9);
    EXPECT_EQ(lookup(KeyC).depth(), 0);
}

TEST_F(TranspositionTableTest, AnEmptyMoveKeepsTheStoredMoveOfThePositionOnly) {
    write(KeyA, e2e4, 10, ScoreBound::EXACT, 8);
    write(KeyA, NO_MOVE, 20, ScoreBound::AT_LEAST, 16);
    EXPECT_EQ(lookup(KeyA).move(), e2e4);
    EXPECT_EQ(lookup(KeyA).score(0), 20);

    write(KeyB, e2e4, 10, ScoreBound::EXACT, 8);    // fills the other slot of the bucket
    write(KeyC, NO_MOVE, 10, ScoreBound::EXACT, 8); // replaces one of the two
    // The entry that was pushed out held e2e4. Were it kept here, KeyC would inherit a move from
    // another position.
    EXPECT_TRUE(lookup(KeyC).move().isNone());
}

TEST_F(TranspositionTableTest, AShallowerResultReplacesADeeperOneOnlyWhenItAddsSomething) {
    struct Case {
        ScoreBound storedBound;
        int storedScore;
        ScoreBound newBound;
        int newScore;
        bool replaced;
    };
    // A bound of the same kind must be strictly tighter to replace a deeper one: after "at least
    // 50", 51 does and 50 does not; after "at most 50", 49 does. A second exact score does not
    // displace the first, but "at least 60" displaces an exact 50, which it contradicts.
    for (const Case c : {
             Case{ScoreBound::EXACT, 50, ScoreBound::EXACT, 60, false},
             Case{ScoreBound::EXACT, 50, ScoreBound::AT_LEAST, 60, true},
             Case{ScoreBound::AT_LEAST, 50, ScoreBound::AT_LEAST, 50, false},
             Case{ScoreBound::AT_LEAST, 50, ScoreBound::AT_LEAST, 51, true},
             Case{ScoreBound::AT_MOST, 50, ScoreBound::AT_MOST, 50, false},
             Case{ScoreBound::AT_MOST, 50, ScoreBound::AT_MOST, 49, true},
         }) {
        table.clearAll();
        write(KeyA, e2e4, c.storedScore, c.storedBound, 40);
        // Same key, but depth 32 against 40, so the depth read back tells which of the two writes
        // survived.
        write(KeyA, d2d4, c.newScore, c.newBound, 32);
        const TranspositionEntry entry = lookup(KeyA);
        EXPECT_EQ(entry.depth() == 32, c.replaced) << int(c.storedBound) << ' ' << c.newScore;
        EXPECT_EQ(entry.move() == d2d4, c.replaced);
    }
}

TEST_F(TranspositionTableTest, ReplacesOldThenInexactThenShallowEntries) {
    // A and B fill the pair of slots, then a new key of A's slot comes: one of them must go.
    const struct {
        const char* why;
        ScoreBound boundA;
        int depthA;
        ScoreBound boundB;
        int depthB;
        bool hitOfANewSearch; ///< a new search starts and finds B before the new key comes
        bool keepsA;
    } cases[] = {
        // Alike in all three, the second slot of the key's pair goes. So A, written into an empty pair, took
        // slot 1, B took slot 0, and a new key of slot 0 replaces A.
        {"alike", ScoreBound::AT_LEAST, 16, ScoreBound::AT_LEAST, 16, false, false},
        {"an exact entry outlasts a deeper bound", ScoreBound::AT_LEAST, 80, ScoreBound::EXACT, 8, false,
         false},
        {"a deeper entry outlasts a shallower one", ScoreBound::AT_MOST, 24, ScoreBound::AT_MOST, 16, false,
         true},
        // Were the hit not counted, B would go as the shallower of two entries of the last search.
        {"an entry that this search found outlasts a deeper one of the last", ScoreBound::EXACT, 80,
         ScoreBound::EXACT, 8, true, false},
    };
    for (const auto& c : cases) {
        table.clearAll();
        write(KeyA, e2e4, 0, c.boundA, c.depthA);
        write(KeyB, e2e4, 0, c.boundB, c.depthB);
        if (c.hitOfANewSearch) {
            table.advanceGeneration();
            // The result is not needed: the hit itself moves B into the new generation, while A
            // stays behind in the last one.
            lookup(KeyB);
        }
        // The flipped bit lies above the four that pick the slot, so this is a different key that
        // competes for the same pair.
        write(KeyA ^ 0x100, d2d4, 0, ScoreBound::AT_LEAST, 8);
        EXPECT_EQ(lookup(KeyA).isEmpty(), !c.keepsA) << c.why;
        EXPECT_EQ(lookup(KeyB).isEmpty(), c.keepsA) << c.why;
    }
}

TEST_F(TranspositionTableTest, MateScoresAreStoredAsDistancesFromTheNode) {
    write(KeyA, e2e4, 31998, ScoreBound::EXACT, 8, 1);
    // Written at ply 1, 31998 is held as 31998 + 1 = 31999 from the node; read at ply 5 it becomes
    // 31999 - 5 = 31994. For a loss the signs are reversed.
    const TranspositionEntry win = lookup(KeyA);
    EXPECT_EQ(win.score(1), 31998);
    EXPECT_EQ(win.score(0), 31999);
    EXPECT_EQ(win.score(5), 31994);

    write(KeyB, e2e4, -31998, ScoreBound::EXACT, 8, 1);
    EXPECT_EQ(lookup(KeyB).score(0), -31999);
    // These are not mate scores, so the ply must not shift them: a shifted 16000, written at ply
    // 9, would come back as 16009.
    for (const int score : {16000, -16000, 0}) {
        write(KeyC, e2e4, score, ScoreBound::EXACT, 8, 9);
        EXPECT_EQ(lookup(KeyC).score(0), score);
    }
}

TEST_F(TranspositionTableTest, AProvedMateIsDeepEnoughForAnyDepth) {
    // The mate score alone is not enough. Stored at depth 16 it answers even a request for depth
    // 800, but stored at depth 8 it counts as an ordinary result and fails at 9.
    write(KeyA, e2e4, 31998, ScoreBound::EXACT, 16);
    EXPECT_TRUE(lookup(KeyA).allowsCutoff(-100, 100, 0, 800));
    write(KeyB, e2e4, 31998, ScoreBound::EXACT, 8);
    EXPECT_TRUE(lookup(KeyB).allowsCutoff(-100, 100, 0, 8));
    EXPECT_FALSE(lookup(KeyB).allowsCutoff(-100, 100, 0, 9));

    // A lower bound cuts off when it reaches beta (50 against 50, not 51), and an upper bound when
    // it does not exceed alpha (50 against 50, not 49). Either also needs the requested depth, 24
    // here.
    write(KeyC, e2e4, 50, ScoreBound::AT_LEAST, 24);
    EXPECT_TRUE(lookup(KeyC).allowsCutoff(0, 50, 3, 24));
    EXPECT_FALSE(lookup(KeyC).allowsCutoff(0, 51, 3, 24));
    EXPECT_FALSE(lookup(KeyC).allowsCutoff(0, 50, 3, 25));
    write(KeyC, e2e4, 50, ScoreBound::AT_MOST, 24);
    EXPECT_TRUE(lookup(KeyC).allowsCutoff(50, 60, 3, 24));
    EXPECT_FALSE(lookup(KeyC).allowsCutoff(49, 60, 3, 24));
}

TEST_F(TranspositionTableTest, ResizingKeepsTheEntriesAndRestartsTheGenerations) {
    constexpr U64 Key = 0x5003; // in the same bucket at both sizes
    write(Key, e2e4, 10, ScoreBound::EXACT, 8);
    table.advanceGeneration();
    table.advanceGeneration();
    table.setLog2Size(8);
    EXPECT_EQ(lookup(Key).move(), e2e4);
    // A hit carries the table's current generation, which would be 2 after the two advances had
    // the resize not restarted it.
    EXPECT_EQ(lookup(Key).generation(), 0);
    // This key shares slot 3 with Key in 16 slots, but has slot 0x13 of its own in 256.
    EXPECT_TRUE(lookup(Key + 0x10).isEmpty()); // the slots that were added are empty
    table.setLog2Size(4);
    EXPECT_EQ(lookup(Key).move(), e2e4);
}

// The engine halves a size that the system will not give until one fits, so a failed resize must change
// nothing.
TEST_F(TranspositionTableTest, AResizeBeyondTheAddressSpaceLeavesTheTableAsItWas) {
    write(KeyA, e2e4, 10, ScoreBound::EXACT, 8);
    table.advanceGeneration();
    EXPECT_THROW(table.setLog2Size(60), std::bad_alloc);
    EXPECT_EQ(lookup(KeyA).move(), e2e4);
    // Still 1: a resize that succeeds would have set the generation back to 0.
    EXPECT_EQ(lookup(KeyA).generation(), 1);
}

// A small table is written, a large one hands its memory back; either way every slot is empty and usable.
TEST_F(TranspositionTableTest, ClearingEmptiesEverySlot) {
    for (const int log2Size : {4, 20}) {
        table.setLog2Size(log2Size);
        // The third key falls into the last slot at either size, so a clear that stops short of
        // the end would be noticed.
        const U64 keys[] = {KeyA, KeyB, (U64{1} << log2Size) - 1, 0x9e3779b97f4a7c15};
        for (const U64 key : keys)
            write(key, e2e4, 10, ScoreBound::EXACT, 8);
        // Moves the generation off 0, so that the last check can tell a kept generation from a
        // reset one. The resize restarts it in each round, hence 1 both times.
        table.advanceGeneration();
        table.clearAll();
        for (const U64 key : keys)
            EXPECT_TRUE(lookup(key).isEmpty()) << log2Size;
        write(KeyA, d2d4, 20, ScoreBound::AT_LEAST, 16);
        EXPECT_EQ(lookup(KeyA).move(), d2d4);
        EXPECT_EQ(lookup(KeyA).generation(), 1) << "clearing keeps the generation";
    }
}

TEST_F(TranspositionTableTest, ASizeThatCannotBeHadIsHalvedUntilItFits) {
    constexpr U64 Key = 0x3; // in the same bucket at every size
    write(Key, e2e4, 10, ScoreBound::EXACT, 8);
    EXPECT_TRUE(table.resizeToFit(60));
    EXPECT_EQ(lookup(Key).move(), e2e4);
    table.setLog2Size(4); // before the memory of a table of gigabytes stays with the fixture
}

TEST_F(TranspositionTableTest, StatisticsCountTheEmptySlotsTheCurrentGenerationAndTheDepths) {
    write(KeyA, e2e4, 10, ScoreBound::EXACT, 8);
    table.advanceGeneration();
    write(KeyB, d2d4, 10, ScoreBound::AT_MOST, 16);
    // Slot 2 belongs to another bucket, so nothing is pushed out and 3 of the 16 slots are in use.
    // No lookup may come before the statistics: a hit on KeyA would renew it and make thisGen 3.
    write(0x4562, d2d4, 10, ScoreBound::AT_LEAST, 16);
    testing::internal::CaptureStdout();
    table.printStats();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hstat: size:16 unused:13 (81.25%) thisGen:2 (12.50%)\n"
                                                      "hstat:   8        1   6.25\n"
                                                      "hstat:  16        2  12.50\n");
}

TEST_F(TranspositionTableTest, PrincipalLinesFollowTheLegalStoredMoves) {
    const Position start = TextIO::parseFen(TextIO::initialFen);
    EXPECT_EQ(table.pvToText(start), "");

    // More slots keep the positions of a line from pushing one another out.
    table.setLog2Size(12);
    const auto store = [&](std::string_view moves, const char* move, ScoreBound bound) {
        const Position pos = positionAfter(moves);
        table.writeEntry(pos.clockAdjustedKey(), TextIO::uciToMove(move), bound, 0, 8, 0);
    };
    store("", "e2e4", ScoreBound::EXACT);
    store("e4", "e7e5", ScoreBound::AT_LEAST);
    store("e4 e5", "g1f3", ScoreBound::AT_MOST);
    store("e4 e5 Nf3", "e8e6", ScoreBound::EXACT); // not a legal move there
    // A lower bound is marked with > and an upper bound with <, while an exact entry has no mark.
    // The illegal king move ends the line without being printed.
    EXPECT_EQ(table.pvToText(start), "e4 >e5 <Nf3");

    std::vector<Move> pv;
    table.collectPvMoves(start, TextIO::uciToMove("e2e4"), pv);
    EXPECT_EQ(movesToUci(pv), "e2e4 e7e5 g1f3");
}

TEST_F(TranspositionTableTest, PrincipalLinesEndWhereTheyRepeat) {
    table.setLog2Size(12);
    const auto store = [&](std::string_view moves, const char* move) {
        const Position pos = positionAfter(moves);
        table.writeEntry(pos.clockAdjustedKey(), TextIO::uciToMove(move), ScoreBound::EXACT, 0, 8, 0);
    };
    store("", "g1f3");
    store("Nf3", "g8f6");
    store("Nf3 Nf6", "f3g1");
    store("Nf3 Nf6 Ng1", "f6g8");
    std::vector<Move> pv;
    table.collectPvMoves(positionAfter(""), TextIO::uciToMove("g1f3"), pv);
    // After four knight moves the starting position is back and its entry supplies g1f3 again.
    // That leads to the position after the first move, which the line has already visited, so it
    // stops there.
    EXPECT_EQ(movesToUci(pv), "g1f3 g8f6 f3g1 f6g8 g1f3");
}

TEST(KillerTable, KeepsTheTwoLatestDifferentMoves) {
    KillerTable killers;
    const Move a = TextIO::uciToMove("e2e4");
    const Move b = TextIO::uciToMove("d7d8q");
    killers.recordKiller(3, a);
    killers.recordKiller(3, b);
    // Recording the latest move again must change nothing; otherwise b would fill both places and
    // a would be lost.
    killers.recordKiller(3, b);
    EXPECT_EQ(killers.killersAt(3)[0], b.pack());
    EXPECT_EQ(killers.killersAt(3)[1], a.pack());
    EXPECT_EQ(killers.killersAt(4)[0], 0);
    killers.clearAll();
    EXPECT_EQ(killers.killersAt(3)[0], 0);
}

} // namespace
