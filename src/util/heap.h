// A max-heap in a vector whose items know their own place in it, so that an item's priority can be changed,
// or the item taken out, without searching the heap. The split-point queue orders its work with one.
#pragma once

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

class HeapItem;

/// What an item needs to know of the heap that holds it.
class HeapBase {
protected:
    ~HeapBase() = default;

private:
    friend class HeapItem;
    virtual void dropItem(HeapItem& item) = 0;
    virtual void fixItem(HeapItem& item) = 0;
};

/// Derive from it to be held in a Heap. Its fields belong to the heap, and change under the heap's lock.
class HeapItem {
public:
    HeapItem() = default;
    HeapItem(const HeapItem&) = delete;
    HeapItem& operator=(const HeapItem&) = delete;

    /// An item that dies in a heap takes itself out of it.
    virtual ~HeapItem() {
        if (owner)
            owner->dropItem(*this);
    }

    /// Gives a queued item a new priority and moves it to its place. An item in no heap keeps its priority.
    void changePriority(int newPriority) {
        if (owner) {
            priority = newPriority;
            owner->fixItem(*this);
        }
    }

    int priority = 0;          ///< the heap's key; the higher, the nearer the top
    int heapIndex = -1;        ///< the item's place in the heap's vector; -1 when it is in none
    HeapBase* owner = nullptr; ///< the heap that holds it, if any
};

/// A max-heap on HeapItem::priority: element 0 is highest, the children of i are 2i + 1 and 2i + 2. Not
/// thread-safe; the owner of the heap keeps it under one lock.
template <typename T>
class Heap final : private HeapBase {
public:
    Heap() = default;
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    /// Takes out what is left, the last element first.
    ~Heap() {
        while (!items.empty())
            drop(*items.back());
    }

    bool empty() const { return items.empty(); }
    int size() const { return static_cast<int>(items.size()); }
    const std::shared_ptr<T>& top() const { return items[0]; }
    const std::shared_ptr<T>& at(int i) const { return items[i]; }

    void add(const std::shared_ptr<T>& e, int priority) {
        assert(!e->owner);
        e->owner = this;
        e->priority = priority;
        e->heapIndex = size();
        items.push_back(e);
        siftUp(e->heapIndex);
    }

    /// Does nothing to an item that is in no heap.
    void drop(HeapItem& e) {
        if (!e.owner)
            return;
        const int i = e.heapIndex;
        const int last = size() - 1;
        if (i < last)
            swapAt(i, last);
        e.owner = nullptr;
        e.heapIndex = -1;
        std::shared_ptr<T> keptAlive = std::move(items.back()); // the last reference may go only once the
        items.pop_back();                                       // heap is in order again
        if (i < last)
            fix(i);
    }

    /// Restores the order after the priority of element i changed.
    void fix(int i) {
        const int parent = (i - 1) / 2;
        if (i > 0 && priorityAt(parent) < priorityAt(i)) {
            swapAt(i, parent);
            siftUp(parent);
        } else {
            siftDown(i);
        }
    }

private:
    void dropItem(HeapItem& item) override { drop(item); }
    void fixItem(HeapItem& item) override { fix(item.heapIndex); }

    int priorityAt(int i) const { return items[i]->priority; }

    void siftUp(int i) {
        while (i > 0 && priorityAt((i - 1) / 2) < priorityAt(i)) {
            swapAt(i, (i - 1) / 2);
            i = (i - 1) / 2;
        }
    }

    void siftDown(int i) {
        for (;;) {
            int c = 2 * i + 1;
            if (c >= size())
                return;
            if (c + 1 < size() && priorityAt(c + 1) > priorityAt(c)) // equal priorities take the left
                c++;
            if (priorityAt(i) >= priorityAt(c))
                return;
            swapAt(i, c);
            i = c;
        }
    }

    void swapAt(int i, int j) {
        std::swap(items[i], items[j]);
        items[i]->heapIndex = i;
        items[j]->heapIndex = j;
    }

    std::vector<std::shared_ptr<T>> items;
};
