// The margins and limits that steer the search, and the shares by which the clock is spent.
// Margins are centipawns; a number at the end of a name is the remaining depth in plies, unless noted.
#pragma once

// The root: half the width of the first window, and the moves after the principal ones that go unreduced.
inline constexpr int AspirationWindow = 15;
inline constexpr int RootLMRMoveCount = 2;

// How far below beta a node must stand to be left to the quiescence search, at one ply (1) and deeper (2).
inline constexpr int RazorMargin1 = 86;
inline constexpr int RazorMargin2 = 353;

// How far above beta a node must stand to be cut off without a search.
inline constexpr int ReverseFutilityMargin1 = 204;
inline constexpr int ReverseFutilityMargin2 = 420;
inline constexpr int ReverseFutilityMargin3 = 533;
inline constexpr int ReverseFutilityMargin4 = 788;

// The most that a quiet move is expected to gain.
inline constexpr int FutilityMargin1 = 61;
inline constexpr int FutilityMargin2 = 144;
inline constexpr int FutilityMargin3 = 268;
inline constexpr int FutilityMargin4 = 334;

// The number of moves after which quiet ones are skipped.
inline constexpr int LMPMoveCountLimit1 = 3;
inline constexpr int LMPMoveCountLimit2 = 6;
inline constexpr int LMPMoveCountLimit3 = 12;
inline constexpr int LMPMoveCountLimit4 = 24;

// The number of reduced moves after which the reduction may grow to two plies (1) and to three (2).
inline constexpr int LMRMoveCountLimit1 = 3;
inline constexpr int LMRMoveCountLimit2 = 12;

// Quiescence: the moves that are taken in order of score, and what a capture may gain beyond its victim.
inline constexpr int QuiesceMaxSortMoves = 8;
inline constexpr int DeltaPruningMargin = 152;

// The clock: the most moves that it is shared among, and the milliseconds kept in hand.
inline constexpr int TimeMaxRemainingMoves = 35;
inline constexpr int BufferTime = 1000;

// Per cent: the minimum time of a move's share, the maximum time of the minimum, and ponder moves that are
// played.
inline constexpr int MinTimeUsage = 85;
inline constexpr int MaxTimeUsage = 400;
inline constexpr int TimePonderHitRate = 35;
