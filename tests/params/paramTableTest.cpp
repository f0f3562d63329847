/*
 * Checks how table entries depend on numbered parameters: an entry's number picks its parameter, a
 * negative number takes it negated, and 0 leaves the entry fixed. The first tests build small
 * tables of their own and mostly drive them through option texts, so that assignment, table update
 * and subscriber call can be followed in sequence. The last two read the piece-square tables and
 * pin their parameter counts, bounds and some values.
 */
#include "params/parameters.h"

#include "params/pieceSquareTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ParamTable, ExposedTableFollowsOneOptionPerParameter) {
    Parameters registry;
    const auto fixedOptions = std::ssize(registry.optionNames());
    ParamTable<5> table(-10, 10, true, {7, -3, 3, 5, 5}, {0, -1, 1, 3, 3});
    table.registerParams("Test", registry);
    const std::vector<std::string> names = registry.optionNames();
    // No entry uses parameter 2, so it gets no option, while entries 3 and 4 share test3.
    EXPECT_EQ(std::vector(names.begin() + fixedOptions, names.end()),
              (std::vector<std::string>{"test1", "test3"}));

    std::vector<std::array<int, 5>> seen;
    table.subscribe([&] { seen.push_back(table.table); }, false);
    // Test1 feeds entries 1 and 2 with opposite signs, so 9 gives -9 and 9. The 11 exceeds the
    // upper bound of 10 and is refused without a call, which leaves two snapshots for three
    // assignments.
    registry.findOption("Test1")->assignText("9");
    registry.findOption("Test3")->assignText("11");
    registry.findOption("Test3")->assignText("-10");
    EXPECT_EQ(seen, (std::vector<std::array<int, 5>>{{7, -9, 9, 5, 5}, {7, -9, 9, -10, -10}}));
}

TEST(ParamTable, MirrorChangesBeforeLaterSubscribersRun) {
    Parameters registry;
    ParamTable<64> table(0, 99, true, independentParameters<64>());
    ParamTableMirrored<64> mirror(table, table.table);
    // Mirroring swaps the rows and keeps the column: entry 1 reads 1 ^ 56 = 57.
    EXPECT_EQ(mirror[1], table[57]);

    // Subscribers run in the order they joined, so the mirror must follow its source before the
    // lambda below subscribes, or the lambda would read the old value.
    mirror.followSource();
    table.registerParams("Test", registry);
    int seen = 0;
    table.subscribe([&] { seen = mirror[57]; }, false);
    registry.findOption("Test2")->assignText("99");
    EXPECT_EQ(seen, 99);
}

TEST(ParamTableDeathTest, EntriesThatShareAParameterMustAgree) {
    Parameters registry;
    // Entry 0 makes parameter 1 equal to 3, but entry 1 takes it negated and makes it -3.
    ParamTable<2> table(-10, 10, false, {3, 3}, {1, -1});
    EXPECT_DEATH(table.registerParams("Test", registry), "it->second == sign\\*table\\[i\\]");
}

TEST(ParamTableDeathTest, ListsMustHaveOneNumberForEachEntry) {
    const auto make = [](TableEntries<3> table0, TableEntries<3> parNo0) {
        return ParamTable<3>(-10, 10, false, table0, parNo0).table;
    };
    // Entries 0 and 1 disagree about parameter 1, which passes here because only registration
    // compares them.
    EXPECT_EQ(make({1, 2, 3}, {1, 1, 0}), (std::array<int, 3>{1, 2, 3}));
    EXPECT_DEATH(make({1, 2}, {1, 2, 3}), "table0.size\\(\\) == N");
    EXPECT_DEATH(make({1, 2, 3, 4}, {1, 2, 3}), "table0.size\\(\\) == N");
    EXPECT_DEATH(make({1, 2, 3}, {1, 2}), "parNo0.size\\(\\) == N");
}

// Guards the values against a fitting program. Registration checks their symmetries.
TEST(PieceSquareTables, KeepTheirShapeAndBounds) {
    Parameters::shared();
    const struct {
        const ParamTable<64>& values;
        int parameters;
    } cases[] = {{KingTableMG, 64},   {KingTableEG, 31},   {PawnTableMG, 48},   {PawnTableEG, 24},
                 {KnightTableMG, 64}, {KnightTableEG, 32}, {BishopTableMG, 64}, {BishopTableEG, 10},
                 {QueenTableMG, 64},  {QueenTableEG, 10},  {RookTable, 64}};
    for (const auto& [values, parameters] : cases) {
        // A table mirrored left to right needs half the parameters: the pawns' 48 in the middle
        // game become 24 in the end game.
        EXPECT_EQ(std::ranges::max(values.parNo), parameters);
        for (int i = 0; i < 64; i++) {
            const bool fixed = values.parNo[i] == 0;
            EXPECT_EQ(values[i], fixed ? 0 : std::clamp(values[i], values.lowest, values.highest));
        }
    }
}

// The rows and corners that shape the tables are set by hand: a fit of the tables moves only the others.
TEST(PieceSquareTables, KeepTheValuesSetByHand) {
    const struct {
        const char* what;
        const ParamTable<64>& values;
        // Rows have eight entries and start at the far a-file corner, so 8 begins the seventh rank
        // and 56 the home rank.
        int firstEntry;
        std::vector<int> expected;
    } cases[] = {
        {"pawn, middle game, seventh rank", PawnTableMG, 8, {137, 103, 117, 123, 74, 97, -12, 148}},
        {"pawn, end game, seventh rank", PawnTableEG, 8, {-10, 9, 4, -9, -9, 4, 9, -10}},
        {"pawn, end game, sixth rank", PawnTableEG, 16, {33, 35, 22, 7, 7, 22, 35, 33}},
        {"king, middle game, home rank", KingTableMG, 56, {-2, 34, 24, -27, 14, -15, 31, 10}},
        {"king, end game, far a-file corner", KingTableEG, 0, {-18}},
        {"king, end game, far h-file corner", KingTableEG, 7, {-18}},
        {"king, end game, third row", KingTableEG, 16, {78, 104, 110, 109, 109, 110, 104, 78}},
        {"knight, middle game, far a-file corner", KnightTableMG, 0, {-258}},
        {"knight, middle game, far h-file corner", KnightTableMG, 7, {-239}},
        {"bishop, end game, far rank", BishopTableEG, 0, {20, 20, 17, 22, 22, 17, 20, 20}},
        {"bishop, end game, fourth row", BishopTableEG, 24, {22, 30, 38, 43, 43, 38, 30, 22}},
    };
    for (const auto& [what, values, firstEntry, expected] : cases) {
        std::vector<int> actual;
        for (std::size_t i = 0; i < expected.size(); i++)
            actual.push_back(values[firstEntry + static_cast<int>(i)]);
        EXPECT_EQ(actual, expected) << what;
    }
}
