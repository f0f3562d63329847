/*
 * Checks a split point's bookkeeping without running a search: handing out moves, collecting
 * scores, cancelling work and estimating how useful it is. The split points come from a
 * SplitPointMaker, and the tests set fields such as searching, children or pSpUseful by hand to
 * stand for what workers and the search would have done. They then call the methods an owner or a
 * worker would call and read the outcome from return values and fields. The death tests match the
 * text of the failed condition, so they need a build with assertions on.
 */
#include "split/splitPoints.h"

#include <gtest/gtest.h>

TEST(SplitPoint, NumbersItsMovesByTheirPlaceInTheMoveLoop) {
    SplitPointMaker maker;
    const auto sp = maker.make(nullptr, 0, 0);
    const SpMove e4(TextIO::uciToMove("e2e4"), 8, 32, -1, true);
    // The list is still empty, so putting a move at index 5 first fills indexes 0 to 4 with empty
    // entries.
    sp->putMove(5, e4);
    ASSERT_EQ(sp->spMoves.size(), 6u);
    for (int i = 0; i < 5; i++) {
        const SpMove& filler = sp->spMoves[i];
        EXPECT_TRUE(filler.move.isNone() && filler.depth < 0 && filler.isFree()) << i;
        EXPECT_EQ(filler.score, NO_SCORE);
    }
    EXPECT_EQ(sp->spMoves[5].move, e4.move);
    EXPECT_EQ(sp->spMoves[5].lmr, 8);
    EXPECT_TRUE(sp->spMoves[5].inCheck);
    // The size is now 6, so index 5 is already taken: numbers may skip ahead but not go back.
    EXPECT_DEATH(sp->putMove(5, e4), "moveNo >= \\(int\\)spMoves.size\\(\\)");
}

TEST(SplitPoint, HandsTheOwnerWhatAWorkerFoundAndNeverLowersAlpha) {
    SplitPointMaker maker;
    const auto sp = maker.make(nullptr, 0, 4, 10, 50);
    sp->spMoves[1].searching = true;
    sp->markMoveDone(1, false, 33);
    sp->spMoves[2].searching = true; // still being searched when the owner comes

    EXPECT_EQ(sp->ownerTakesMove(0, 20), NO_SCORE);
    EXPECT_EQ(sp->alpha, 20);
    // The worker's 33 is handed over but does not become alpha, and the owner's 15 is below the 20
    // already reached, so alpha stays.
    EXPECT_EQ(sp->ownerTakesMove(1, 15), 33);
    EXPECT_EQ(sp->alpha, 20);
    // A move still being searched has no score to hand over; taking it cancels the worker's
    // search.
    EXPECT_EQ(sp->ownerTakesMove(2, 40), NO_SCORE);
    EXPECT_TRUE(sp->spMoves[2].isCanceled());
    EXPECT_EQ(sp->currMoveNo, 2);
    EXPECT_EQ(sp->alpha, 40);
    EXPECT_DEATH(sp->ownerTakesMove(4, 0), "\\(moveNo >= 0\\) && \\(moveNo < \\(int\\)spMoves.size\\(\\)\\)");
}

TEST(SplitPoint, ACutOffCancelsTheLaterMovesEvenWhileSearched) {
    SplitPointMaker maker;
    const auto sp = maker.make(nullptr, 0, 5);
    sp->spMoves[1].searching = true;
    sp->spMoves[3].searching = true;
    sp->markMoveDone(1, true, 7);
    EXPECT_FALSE(sp->spMoves[0].isCanceled());
    // The range starts at 1 because the move that caused the cut-off counts as cancelled too.
    for (int i = 1; i < 5; i++)
        EXPECT_TRUE(sp->spMoves[i].isCanceled()) << i;
    EXPECT_TRUE(sp->spMoves[3].searching); // its worker stops on its own
    EXPECT_FALSE(sp->spMoves[1].searching);
    EXPECT_EQ(sp->spMoves[1].score, 7);
}

TEST(SplitPoint, TellsFreeMovesFromOpenOnes) {
    SplitPointMaker maker;
    const auto sp = maker.make(nullptr, 0, 3);
    EXPECT_TRUE(sp->anyMoveUnstarted() && sp->anyMoveOpen());
    sp->ownerTakesMove(0, 0);
    sp->spMoves[1].searching = true;
    sp->markMoveDone(2, false, 0);
    // Move 0 is taken, 1 is being searched and 2 is done, so none is left to start, yet move 1
    // keeps the split point open.
    EXPECT_FALSE(sp->anyMoveUnstarted());
    EXPECT_TRUE(sp->anyMoveOpen());
    sp->ownerTakesMove(1, 0);
    EXPECT_FALSE(sp->anyMoveOpen());

    const auto other = maker.make(nullptr, 0, 3);
    other->markCanceled();
    EXPECT_FALSE(other->anyMoveOpen());
    EXPECT_TRUE(other->spMoves[0].isCanceled());
}

TEST(SplitPoint, ExpectsAnAllNodeAtAnOddNumberOfFirstMoveLinks) {
    SplitPointMaker maker;
    const auto reachedByMove2 = maker.make(nullptr, 2);
    const auto reachedByMove3 = maker.make(nullptr, 3);
    const auto oneLink = maker.make(reachedByMove3, 0);
    const auto grandparent = maker.make(reachedByMove2, 0);
    const auto twoLinks = maker.make(grandparent, 0);
    const auto threeLinks = maker.make(twoLinks, 0);
    const auto laterMove = maker.make(threeLinks, 1);
    const auto noParent = maker.make(nullptr, 0);
    // Links with move number 0 are counted upwards until another number or the top. twoLinks
    // counts itself and grandparent, then stops at move 2: two, so false. noParent counts its own
    // 0 even without a parent: one, so true.
    const std::pair<const SplitPoint*, bool> cases[] = {
        {nullptr, false},        {reachedByMove3.get(), false}, {oneLink.get(), true},
        {twoLinks.get(), false}, {threeLinks.get(), true},      {laterMove.get(), false},
        {noParent.get(), true}};
    for (const auto& [sp, expected] : cases)
        EXPECT_EQ(SplitPoint::allNodeExpected(sp), expected) << (sp ? sp->parentMoveNo : -9);

    EXPECT_TRUE(reachedByMove2->isAboveInTree(threeLinks.get()));
    EXPECT_TRUE(threeLinks->isAboveInTree(threeLinks.get()));
    EXPECT_FALSE(threeLinks->isAboveInTree(grandparent.get()));
    EXPECT_FALSE(reachedByMove3->isAboveInTree(twoLinks.get()));
}

TEST(SplitPoint, OffersTheMoveAfterTheNextWhenBothAreAlmostSurelyNeeded) {
    SplitPointMaker maker;
    const FailHighStats noStats; // every move 0.5
    const auto sp = maker.make(nullptr, 0, 6);
    sp->ownerTakesMove(2, 0);
    sp->spMoves[4].searching = true;
    sp->pNextMoveUseful = 0.99;
    const std::pair<double, int> cases[] = {{0.985, 5}, {0.97, 3}};
    for (const auto& [secondUsefulness, expected] : cases) {
        // Dividing by the 0.5 of empty statistics makes the product for move 5 exactly the wanted
        // usefulness; 0.985 is enough to skip move 3, 0.97 is not.
        sp->pSpUseful = secondUsefulness / 0.5;
        EXPECT_EQ(sp->peekNextMove(noStats), expected) << secondUsefulness;
    }
    sp->spMoves[5].searching = true;
    EXPECT_EQ(sp->peekNextMove(noStats), 3);
    sp->pNextMoveUseful = 0.5;
    EXPECT_EQ(sp->claimNextMove(noStats), 3);
    EXPECT_TRUE(sp->spMoves[3].searching);
    // Claiming marked move 3 as searching, unlike peeking, so no free move is left.
    EXPECT_EQ(sp->claimNextMove(noStats), -1);
}

TEST(SplitPoint, InheritsTheChanceThatItsNodeIsSearchedAtAll) {
    SplitPointMaker maker;
    FailHighStats stats;
    NpsInfo nps;
    // Nodes reached by a later move fail high at their first move three times in four.
    for (int i = 0; i < 3; i++)
        stats.record(1, 0, true, false);
    stats.record(1, 0, false, false);

    const auto root = maker.make(nullptr, 1);
    const auto child = maker.make(root, 1);
    const auto internal = maker.make(child, -1);
    root->children = {child};
    child->children = {internal};
    // One call on the root must reach the whole tree through the children lists, parents first,
    // since a child's chance builds on its parent's.
    root->updateUsefulness(stats, nps);
    EXPECT_EQ(root->pSpUseful, 1);
    EXPECT_DOUBLE_EQ(root->pNextMoveUseful, 0.25); // move 1, with the owner on move 0
    EXPECT_DOUBLE_EQ(child->pSpUseful, 0.25);
    EXPECT_DOUBLE_EQ(child->pNextMoveUseful, 0.25 * 0.25);
    // Move number -1 adds no factor of its own: the node keeps its parent's 0.25.
    EXPECT_DOUBLE_EQ(internal->pSpUseful, child->pSpUseful);
}

TEST(SplitPoint, GivesAJobTheHistoryOfItsOwner) {
    SplitPointMaker maker;
    maker.hashList[0] = 11;
    maker.hashList[1] = 12;
    const auto sp = maker.make();
    std::vector<U64> list;
    int size = 0;
    sp->hashHistoryFor(list, size);
    EXPECT_EQ(size, 2);
    // The whole 210-entry vector comes back; size tells that two entries count.
    EXPECT_EQ(list, maker.hashList);
    EXPECT_EQ(sp->firstNewIndex, 1);
    EXPECT_EQ(TextIO::formatFen(sp->positionAfter(TextIO::uciToMove("g1f3"))),
              "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1");
}

TEST(SplitPoint, KnowsWhetherOtherThreadsSplitBelowIt) {
    SplitPointMaker maker;
    const auto sp = maker.make(nullptr, 0, 4, 0, 1, 2);
    auto own = maker.make(sp, 1, 4, 0, 1, 2);
    auto others = maker.make(sp, 2, 4, 0, 1, 5);
    sp->children = {own, others};
    EXPECT_TRUE(sp->helpedByOthers());
    // The children list does not own its entries, so this destroys the split point and leaves an
    // expired entry, which helpedByOthers must pass over even before pruning.
    others.reset();
    EXPECT_FALSE(sp->helpedByOthers());
    sp->pruneDeadChildren();
    ASSERT_EQ(sp->children.size(), 1u);
    EXPECT_EQ(sp->children[0].lock(), own);
}
