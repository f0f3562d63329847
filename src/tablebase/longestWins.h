// How long the slowest win of each material takes, with either side to move, from the published statistics of
// the complete tablebases. A row holds for both colours.
#pragma once

#include <iterator>
#include <string_view>

namespace TBProbe {

// One row of either table below. The fill functions in scoreBounds.cpp unpack it by position, as a
// name and a number, and the tables are written as plain pairs, so the two fields must keep their
// order and a third would break those loops. Nothing in a row says which table it belongs to: the
// same type carries mate scores in SlowestMates and plies in LongestDtz, and a row put into the
// wrong one would still compile.
struct MaterialRow {
    // One letter for each man, kings included, with a "v" between the sides. The length less one
    // is therefore the number of men, which fillMaxMateTable relies on to pick out five-man
    // material: "KPPvKP" has six characters and five men. Either side may come first, since each
    // row is entered for both colours: one table has "KQvKPP", the other "KPPvKQ", and they mean
    // the same material. Within a table, a material should have a single row, because a second
    // one, even with the sides swapped, would overwrite the first. The count of rows checked at
    // the end would not reveal such a pair if another material were left out.
    std::string_view name;
    // In SlowestMates a higher number is a quicker mate: KQvK at 31979 is faster at worst than
    // KPvK at 31943, and probeWdl takes off one point for each ply from the root. In LongestDtz a
    // higher number is a slower win, counted in plies from the start of a stretch to the capture
    // or pawn move that ends it. There maxDtz adds a margin of 2 and then caps the sum at
    // FiftyMovePlies, so KQvK's 20 is used as 22. An error that makes a mate score too high or a
    // distance too low would promise a faster win than the material can guarantee.
    int value;
};

// Marks material in LongestDtz that neither side can win: KvK, KBvK and KNvK. It lies outside the
// real distances, the smallest of which is 1, as for KNNvK. maxDtz must test for it before adding
// its margin, or -1 + 2 would pass for a distance of 1; it answers 0 instead. Such a row can't
// simply be dropped, because material without a row is taken to need the full FiftyMovePlies.
// SlowestMates has no use for the mark: there the three materials have no row, so maxMateScore is
// empty and probeWdl refuses a win.
inline constexpr int NeverWon = -1;

/// The score of KPPvKP's longest mate. No other five men take longer, so it serves for those without a row.
inline constexpr int SlowestFiveManMate = 31745;

// clang-format off

/// The score of the longest mate at ply 0.
inline constexpr MaterialRow SlowestMates[] = {
    // Three men
    {"KQvK", 31979}, {"KRvK", 31967}, {"KPvK", 31943},
    // Four men
    {"KQQvK", 31979}, {"KQRvK", 31967}, {"KQBvK", 31979}, {"KQNvK", 31979}, {"KQPvK", 31943},
    {"KRRvK", 31967}, {"KRBvK", 31967}, {"KRNvK", 31967}, {"KRPvK", 31943}, {"KBBvK", 31961},
    {"KBNvK", 31933}, {"KBPvK", 31937}, {"KNNvK", 31998}, {"KNPvK", 31943}, {"KPPvK", 31935},
    {"KQvKQ", 31974}, {"KQvKR", 31929}, {"KQvKB", 31965}, {"KQvKN", 31957}, {"KQvKP", 31942},
    {"KRvKR", 31961}, {"KRvKB", 31941}, {"KRvKN", 31919}, {"KRvKP", 31914}, {"KBvKB", 31998},
    {"KBvKN", 31998}, {"KBvKP", 31942}, {"KNvKN", 31998}, {"KNvKP", 31942}, {"KPvKP", 31933},
    // Five men
    {"KQQQvK", 31991}, {"KQQvKQ", 31939}, {"KPPvKP", 31745}, {"KQPvKQ", 31752}, {"KQvKPP", 31752},
    {"KNNvKP", 31770}, {"KBNvKN", 31786},
};

/// The longest distance to zeroing, in plies, among the wins that the fifty-move rule does not spoil.
inline constexpr MaterialRow LongestDtz[] = {
    // Two men
    {"KvK", NeverWon},
    // Three men
    {"KQvK", 20},       {"KRvK", 32},       {"KBvK", NeverWon}, {"KNvK", NeverWon}, {"KPvK", 20},
    // Four men
    {"KQQvK", 6},    {"KQRvK", 8},    {"KQBvK", 12},   {"KQNvK", 14},   {"KQPvK", 6},    {"KQvKQ", 19},
    {"KQvKR", 62},   {"KQvKB", 24},   {"KQvKN", 38},   {"KQvKP", 52},   {"KRRvK", 10},   {"KRBvK", 24},
    {"KRNvK", 24},   {"KRPvK", 6},    {"KRvKR", 7},    {"KRvKB", 35},   {"KRvKN", 53},   {"KRvKP", 25},
    {"KBBvK", 37},   {"KBNvK", 65},   {"KBPvK", 26},   {"KBvKB", 1},    {"KBvKN", 2},    {"KBvKP", 7},
    {"KNNvK", 1},    {"KNPvK", 26},   {"KNvKN", 1},    {"KNvKP", 16},   {"KPPvK", 14},   {"KPvKP", 21},
    // Five men
    {"KQQQvK", 6},   {"KQQRvK", 7},   {"KQQBvK", 7},   {"KQQNvK", 8},   {"KQQPvK", 6},   {"KQQvKQ", 50},
    {"KQQvKR", 28},  {"KQQvKB", 8},   {"KQQvKN", 9},   {"KQQvKP", 6},   {"KQRRvK", 8},   {"KQRBvK", 9},
    {"KQRNvK", 9},   {"KQRPvK", 6},   {"KQRvKQ", 100}, {"KQRvKR", 31},  {"KQRvKB", 10},  {"KQRvKN", 10},
    {"KQRvKP", 6},   {"KQBBvK", 12},  {"KQBNvK", 9},   {"KQBPvK", 6},   {"KQBvKQ", 60},  {"KQBvKR", 38},
    {"KQBvKB", 16},  {"KQBvKN", 14},  {"KQBvKP", 23},  {"KQNNvK", 14},  {"KQNPvK", 6},   {"KQNvKQ", 70},
    {"KQNvKR", 44},  {"KQNvKB", 18},  {"KQNvKN", 18},  {"KQNvKP", 34},  {"KQPPvK", 6},   {"KQPvKQ", 100},
    {"KQPvKR", 34},  {"KQPvKB", 10},  {"KQPvKN", 12},  {"KQPvKP", 10},  {"KRRRvK", 9},   {"KRRBvK", 11},
    {"KRRNvK", 11},  {"KRRPvK", 6},   {"KRRvKQ", 40},  {"KRRvKR", 50},  {"KRRvKB", 20},  {"KRRvKN", 15},
    {"KRRvKP", 18},  {"KRBBvK", 21},  {"KRBNvK", 15},  {"KRBPvK", 8},   {"KRBvKQ", 83},  {"KRBvKR", 100},
    {"KRBvKB", 50},  {"KRBvKN", 42},  {"KRBvKP", 22},  {"KRNNvK", 21},  {"KRNPvK", 8},   {"KRNvKQ", 92},
    {"KRNvKR", 65},  {"KRNvKB", 50},  {"KRNvKN", 48},  {"KRNvKP", 29},  {"KRPPvK", 6},   {"KRPvKQ", 100},
    {"KRPvKR", 70},  {"KRPvKB", 100}, {"KRPvKN", 62},  {"KRPvKP", 20},  {"KBBBvK", 20},  {"KBBNvK", 27},
    {"KBBPvK", 24},  {"KBBvKQ", 100}, {"KBBvKR", 17},  {"KBBvKB", 12},  {"KBBvKN", 100}, {"KBBvKP", 42},
    {"KBNNvK", 27},  {"KBNPvK", 10},  {"KBNvKQ", 84},  {"KBNvKR", 25},  {"KBNvKB", 25},  {"KBNvKN", 100},
    {"KBNvKP", 40},  {"KBPPvK", 18},  {"KBPvKQ", 84},  {"KBPvKR", 37},  {"KBPvKB", 50},  {"KBPvKN", 60},
    {"KBPvKP", 74},  {"KNNNvK", 41},  {"KNNPvK", 16},  {"KNNvKQ", 100}, {"KNNvKR", 21},  {"KNNvKB", 7},
    {"KNNvKN", 13},  {"KNNvKP", 100}, {"KNPPvK", 12},  {"KNPvKQ", 86},  {"KNPvKR", 79},  {"KNPvKB", 48},
    {"KNPvKN", 59},  {"KNPvKP", 46},  {"KPPPvK", 15},  {"KPPvKQ", 59},  {"KPPvKR", 30},  {"KPPvKB", 24},
    {"KPPvKN", 27},  {"KPPvKP", 42},
    // Six men
    {"KQQQQvK", 6},   {"KQQQRvK", 6},   {"KQQQBvK", 7},   {"KQQQNvK", 7},   {"KQQQPvK", 6},
    {"KQQQvKQ", 38},  {"KQQQvKR", 40},  {"KQQQvKB", 7},   {"KQQQvKN", 9},   {"KQQQvKP", 6},
    {"KQQRRvK", 7},   {"KQQRBvK", 7},   {"KQQRNvK", 8},   {"KQQRPvK", 6},   {"KQQRvKQ", 57},
    {"KQQRvKR", 49},  {"KQQRvKB", 8},   {"KQQRvKN", 10},  {"KQQRvKP", 6},   {"KQQBBvK", 7},
    {"KQQBNvK", 8},   {"KQQBPvK", 6},   {"KQQBvKQ", 58},  {"KQQBvKR", 52},  {"KQQBvKB", 10},
    {"KQQBvKN", 10},  {"KQQBvKP", 6},   {"KQQNNvK", 8},   {"KQQNPvK", 6},   {"KQQNvKQ", 56},
    {"KQQNvKR", 48},  {"KQQNvKB", 8},   {"KQQNvKN", 10},  {"KQQNvKP", 6},   {"KQQPPvK", 6},
    {"KQQPvKQ", 71},  {"KQQPvKR", 48},  {"KQQPvKB", 8},   {"KQQPvKN", 10},  {"KQQPvKP", 6},
    {"KQQvKQQ", 88},  {"KQQvKQR", 100}, {"KQQvKQB", 100}, {"KQQvKQN", 100}, {"KQQvKQP", 79},
    {"KQQvKRR", 36},  {"KQQvKRB", 27},  {"KQQvKRN", 28},  {"KQQvKRP", 38},  {"KQQvKBB", 16},
    {"KQQvKBN", 16},  {"KQQvKBP", 12},  {"KQQvKNN", 14},  {"KQQvKNP", 11},  {"KQQvKPP", 6},
    {"KQRRRvK", 8},   {"KQRRBvK", 9},   {"KQRRNvK", 9},   {"KQRRPvK", 7},   {"KQRRvKQ", 82},
    {"KQRRvKR", 46},  {"KQRRvKB", 8},   {"KQRRvKN", 10},  {"KQRRvKP", 6},   {"KQRBBvK", 9},
    {"KQRBNvK", 9},   {"KQRBPvK", 8},   {"KQRBvKQ", 98},  {"KQRBvKR", 50},  {"KQRBvKB", 10},
    {"KQRBvKN", 11},  {"KQRBvKP", 6},   {"KQRNNvK", 9},   {"KQRNPvK", 8},   {"KQRNvKQ", 100},
    {"KQRNvKR", 49},  {"KQRNvKB", 9},   {"KQRNvKN", 12},  {"KQRNvKP", 7},   {"KQRPPvK", 6},
    {"KQRPvKQ", 100}, {"KQRPvKR", 60},  {"KQRPvKB", 8},   {"KQRPvKN", 11},  {"KQRPvKP", 7},
    {"KQRvKQR", 100}, {"KQRvKQB", 100}, {"KQRvKQN", 100}, {"KQRvKQP", 100}, {"KQRvKRR", 68},
    {"KQRvKRB", 42},  {"KQRvKRN", 42},  {"KQRvKRP", 44},  {"KQRvKBB", 24},  {"KQRvKBN", 22},
    {"KQRvKBP", 28},  {"KQRvKNN", 21},  {"KQRvKNP", 26},  {"KQRvKPP", 12},  {"KQBBBvK", 12},
    {"KQBBNvK", 10},  {"KQBBPvK", 6},   {"KQBBvKQ", 100}, {"KQBBvKR", 41},  {"KQBBvKB", 16},
    {"KQBBvKN", 14},  {"KQBBvKP", 10},  {"KQBNNvK", 11},  {"KQBNPvK", 7},   {"KQBNvKQ", 100},
    {"KQBNvKR", 44},  {"KQBNvKB", 14},  {"KQBNvKN", 12},  {"KQBNvKP", 8},   {"KQBPPvK", 8},
    {"KQBPvKQ", 100}, {"KQBPvKR", 62},  {"KQBPvKB", 12},  {"KQBPvKN", 12},  {"KQBPvKP", 8},
    {"KQBvKQB", 91},  {"KQBvKQN", 72},  {"KQBvKQP", 100}, {"KQBvKRR", 100}, {"KQBvKRB", 83},
    {"KQBvKRN", 54},  {"KQBvKRP", 77},  {"KQBvKBB", 26},  {"KQBvKBN", 33},  {"KQBvKBP", 44},
    {"KQBvKNN", 26},  {"KQBvKNP", 53},  {"KQBvKPP", 34},  {"KQNNNvK", 11},  {"KQNNPvK", 7},
    {"KQNNvKQ", 100}, {"KQNNvKR", 44},  {"KQNNvKB", 22},  {"KQNNvKN", 18},  {"KQNNvKP", 20},
    {"KQNPPvK", 10},  {"KQNPvKQ", 100}, {"KQNPvKR", 42},  {"KQNPvKB", 12},  {"KQNPvKN", 12},
    {"KQNPvKP", 12},  {"KQNvKQN", 58},  {"KQNvKQP", 100}, {"KQNvKRR", 100}, {"KQNvKRB", 52},
    {"KQNvKRN", 80},  {"KQNvKRP", 83},  {"KQNvKBB", 30},  {"KQNvKBN", 34},  {"KQNvKBP", 67},
    {"KQNvKNN", 32},  {"KQNvKNP", 62},  {"KQNvKPP", 44},  {"KQPPPvK", 6},   {"KQPPvKQ", 100},
    {"KQPPvKR", 42},  {"KQPPvKB", 12},  {"KQPPvKN", 12},  {"KQPPvKP", 10},  {"KQPvKQP", 100},
    {"KQPvKRR", 100}, {"KQPvKRB", 100}, {"KQPvKRN", 100}, {"KQPvKRP", 100}, {"KQPvKBB", 44},
    {"KQPvKBN", 36},  {"KQPvKBP", 99},  {"KQPvKNN", 92},  {"KQPvKNP", 54},  {"KQPvKPP", 35},
    {"KRRRRvK", 8},   {"KRRRBvK", 10},  {"KRRRNvK", 10},  {"KRRRPvK", 8},   {"KRRRvKQ", 100},
    {"KRRRvKR", 43},  {"KRRRvKB", 11},  {"KRRRvKN", 12},  {"KRRRvKP", 6},   {"KRRBBvK", 12},
    {"KRRBNvK", 12},  {"KRRBPvK", 8},   {"KRRBvKQ", 100}, {"KRRBvKR", 62},  {"KRRBvKB", 15},
    {"KRRBvKN", 13},  {"KRRBvKP", 8},   {"KRRNNvK", 13},  {"KRRNPvK", 8},   {"KRRNvKQ", 100},
    {"KRRNvKR", 66},  {"KRRNvKB", 15},  {"KRRNvKN", 15},  {"KRRNvKP", 18},  {"KRRPPvK", 6},
    {"KRRPvKQ", 100}, {"KRRPvKR", 56},  {"KRRPvKB", 14},  {"KRRPvKN", 12},  {"KRRPvKP", 22},
    {"KRRvKRR", 35},  {"KRRvKRB", 100}, {"KRRvKRN", 100}, {"KRRvKRP", 100}, {"KRRvKBB", 74},
    {"KRRvKBN", 51},  {"KRRvKBP", 52},  {"KRRvKNN", 66},  {"KRRvKNP", 50},  {"KRRvKPP", 51},
    {"KRBBBvK", 20},  {"KRBBNvK", 15},  {"KRBBPvK", 10},  {"KRBBvKQ", 88},  {"KRBBvKR", 71},
    {"KRBBvKB", 36},  {"KRBBvKN", 23},  {"KRBBvKP", 24},  {"KRBNNvK", 15},  {"KRBNPvK", 10},
    {"KRBNvKQ", 100}, {"KRBNvKR", 72},  {"KRBNvKB", 26},  {"KRBNvKN", 24},  {"KRBNvKP", 31},
    {"KRBPPvK", 8},   {"KRBPvKQ", 100}, {"KRBPvKR", 100}, {"KRBPvKB", 20},  {"KRBPvKN", 20},
    {"KRBPvKP", 21},  {"KRBvKRB", 33},  {"KRBvKRN", 41},  {"KRBvKRP", 95},  {"KRBvKBB", 100},
    {"KRBvKBN", 100}, {"KRBvKBP", 76},  {"KRBvKNN", 100}, {"KRBvKNP", 90},  {"KRBvKPP", 47},
    {"KRNNNvK", 15},  {"KRNNPvK", 8},   {"KRNNvKQ", 82},  {"KRNNvKR", 78},  {"KRNNvKB", 24},
    {"KRNNvKN", 26},  {"KRNNvKP", 30},  {"KRNPPvK", 10},  {"KRNPvKQ", 100}, {"KRNPvKR", 100},
    {"KRNPvKB", 26},  {"KRNPvKN", 20},  {"KRNPvKP", 27},  {"KRNvKRN", 41},  {"KRNvKRP", 72},
    {"KRNvKBB", 100}, {"KRNvKBN", 100}, {"KRNvKBP", 100}, {"KRNvKNN", 100}, {"KRNvKNP", 100},
    {"KRNvKPP", 48},  {"KRPPPvK", 6},   {"KRPPvKQ", 100}, {"KRPPvKR", 90},  {"KRPPvKB", 36},
    {"KRPPvKN", 36},  {"KRPPvKP", 27},  {"KRPvKRP", 73},  {"KRPvKBB", 79},  {"KRPvKBN", 100},
    {"KRPvKBP", 100}, {"KRPvKNN", 84},  {"KRPvKNP", 100}, {"KRPvKPP", 31},  {"KBBBBvK", 20},
    {"KBBBNvK", 27},  {"KBBBPvK", 24},  {"KBBBvKQ", 100}, {"KBBBvKR", 100}, {"KBBBvKB", 40},
    {"KBBBvKN", 28},  {"KBBBvKP", 24},  {"KBBNNvK", 21},  {"KBBNPvK", 10},  {"KBBNvKQ", 100},
    {"KBBNvKR", 100}, {"KBBNvKB", 72},  {"KBBNvKN", 62},  {"KBBNvKP", 32},  {"KBBPPvK", 12},
    {"KBBPvKQ", 100}, {"KBBPvKR", 100}, {"KBBPvKB", 56},  {"KBBPvKN", 100}, {"KBBPvKP", 29},
    {"KBBvKBB", 11},  {"KBBvKBN", 41},  {"KBBvKBP", 70},  {"KBBvKNN", 57},  {"KBBvKNP", 100},
    {"KBBvKPP", 39},  {"KBNNNvK", 21},  {"KBNNPvK", 10},  {"KBNNvKQ", 98},  {"KBNNvKR", 97},
    {"KBNNvKB", 76},  {"KBNNvKN", 58},  {"KBNNvKP", 33},  {"KBNPPvK", 10},  {"KBNPvKQ", 100},
    {"KBNPvKR", 100}, {"KBNPvKB", 86},  {"KBNPvKN", 77},  {"KBNPvKP", 22},  {"KBNvKBN", 17},
    {"KBNvKBP", 57},  {"KBNvKNN", 25},  {"KBNvKNP", 99},  {"KBNvKPP", 48},  {"KBPPPvK", 18},
    {"KBPPvKQ", 78},  {"KBPPvKR", 66},  {"KBPPvKB", 86},  {"KBPPvKN", 100}, {"KBPPvKP", 61},
    {"KBPvKBP", 65},  {"KBPvKNN", 48},  {"KBPvKNP", 62},  {"KBPvKPP", 75},  {"KNNNNvK", 23},
    {"KNNNPvK", 12},  {"KNNNvKQ", 70},  {"KNNNvKR", 23},  {"KNNNvKB", 100}, {"KNNNvKN", 100},
    {"KNNNvKP", 41},  {"KNNPPvK", 12},  {"KNNPvKQ", 100}, {"KNNPvKR", 91},  {"KNNPvKB", 100},
    {"KNNPvKN", 100}, {"KNNPvKP", 33},  {"KNNvKNN", 13},  {"KNNvKNP", 57},  {"KNNvKPP", 100},
    {"KNPPPvK", 10},  {"KNPPvKQ", 78},  {"KNPPvKR", 81},  {"KNPPvKB", 97},  {"KNPPvKN", 96},
    {"KNPPvKP", 40},  {"KNPvKNP", 58},  {"KNPvKPP", 67},  {"KPPPPvK", 15},  {"KPPPvKQ", 66},
    {"KPPPvKR", 45},  {"KPPPvKB", 36},  {"KPPPvKN", 42},  {"KPPPvKP", 40},  {"KPPvKPP", 31},
};

// clang-format on

static_assert(std::size(LongestDtz) == 511, "every material of up to six men");

} // namespace TBProbe
