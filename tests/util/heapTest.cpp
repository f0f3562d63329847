/*
 * Checks a binary heap that keeps its highest priority on top and shares ownership of its items.
 * Each item records its index and its owner, which lets drop and changePriority work on an item
 * without searching for it. A long random run tests the order after every step, and small heaps
 * fix ties, removal, destruction and double insertion.
 */
#include "util/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

struct Item : HeapItem {};

using ItemPtr = std::shared_ptr<Item>;

/// Every element is where its index says, in this heap, and no child outranks its parent.
void expectSound(const Heap<Item>& heap) {
    for (int i = 0; i < heap.size(); i++) {
        ASSERT_EQ(heap.at(i)->heapIndex, i);
        ASSERT_EQ(heap.at(i)->owner, heap.at(0)->owner);
        // The top has no parent; the children of i are 2i + 1 and 2i + 2, so 3 and 4 both lead
        // back to 1.
        if (i > 0) {
            ASSERT_GE(heap.at((i - 1) / 2)->priority, heap.at(i)->priority) << i;
        }
    }
}

} // namespace

TEST(Heap, KeepsTheHighestOnTopThroughAddsDropsAndChanges) {
    // The fixed seed makes every run take the same steps, so a failure can be repeated.
    std::mt19937 random(7);
    Heap<Item> heap;
    std::vector<ItemPtr> queued;
    for (int step = 0; step < 3000; step++) {
        const int action = static_cast<int>(random() % 3);
        if (action == 0 || queued.empty()) {
            queued.push_back(std::make_shared<Item>());
            // Only 50 priorities, -1 to 48, so equal ones are frequent.
            heap.add(queued.back(), static_cast<int>(random() % 50) - 1);
        } else {
            const std::size_t k = random() % queued.size();
            if (action == 1) {
                heap.drop(*queued[k]);
                EXPECT_EQ(queued[k]->heapIndex, -1);
                EXPECT_EQ(queued[k]->owner, nullptr);
                queued.erase(queued.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                queued[k]->changePriority(static_cast<int>(random() % 50) - 1);
            }
        }
        ASSERT_EQ(heap.size(), static_cast<int>(queued.size()));
        expectSound(heap);
        if (!queued.empty()) {
            const auto highest = std::ranges::max(queued, {}, [](const ItemPtr& e) { return e->priority; });
            // Priorities are compared, not items, since any of several equal ones may be on top.
            ASSERT_EQ(heap.top()->priority, highest->priority);
        }
    }
}

TEST(Heap, SiftsDownToTheLeftChildOnATie) {
    Heap<Item> heap;
    const auto root = std::make_shared<Item>(), left = std::make_shared<Item>(),
               right = std::make_shared<Item>();
    heap.add(root, 9);
    heap.add(left, 5);
    heap.add(right, 5);
    // Both children have 5 when the top falls to 1: the left one moves up and the old top takes
    // its place at index 1.
    root->changePriority(1);
    EXPECT_EQ(heap.top(), left);
    EXPECT_EQ(root->heapIndex, 1);
    EXPECT_EQ(right->heapIndex, 2);
}

TEST(Heap, DropsTheLastElementOrAStrangerWithoutMovingAnyOther) {
    Heap<Item> heap;
    std::vector<ItemPtr> items;
    // Each new item ranks below its parent (6 and 7 under 8, 1 under 6), so none moves and the
    // heap order is the order of adding.
    for (int p : {8, 6, 7, 1}) {
        items.push_back(std::make_shared<Item>());
        heap.add(items.back(), p);
    }
    Item stranger;
    // An item that was never added has no owner, and dropping it changes nothing.
    heap.drop(stranger);
    heap.drop(*items[3]);
    EXPECT_EQ(heap.size(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(heap.at(i), items[i]);
}

TEST(Heap, LetsGoOfItsItemsWhenDestroyed) {
    auto e = std::make_shared<Item>(), f = std::make_shared<Item>();
    {
        Heap<Item> heap;
        heap.add(e, 3);
        heap.add(f, 4);
    }
    // Only the local pointer is left, so the heap has released its share.
    EXPECT_EQ(e.use_count(), 1);
    EXPECT_EQ(e->owner, nullptr);
    EXPECT_EQ(f->heapIndex, -1);
}

TEST(HeapDeathTest, TakesAnItemOnlyOnce) {
    Heap<Item> heap;
    const auto e = std::make_shared<Item>();
    heap.add(e, 1);
    // The second add runs in a child process, which must stop with the text of the failed
    // assertion, so this needs a build with assertions on.
    EXPECT_DEATH(heap.add(e, 2), "!e->owner");
}
