// A value that threads share without a lock, where a stale reading is harmless.
// Reading and writing one compile to plain loads and stores.
#pragma once

#include <atomic>

/// Unlike std::atomic it can be copied, so that tables of such values can.
template <typename T>
class Relaxed {
public:
    constexpr Relaxed(T initial = T{}) : value(initial) {}
    Relaxed(const Relaxed& other) : value(other.get()) {}

    Relaxed& operator=(const Relaxed& other) { return *this = other.get(); }
    Relaxed& operator=(T newValue) {
        value.store(newValue, std::memory_order_relaxed);
        return *this;
    }

    T get() const { return value.load(std::memory_order_relaxed); }
    operator T() const { return get(); }

    /// One indivisible addition, for counters with several writers. Returns the new value.
    T add(T delta) { return value.fetch_add(delta, std::memory_order_relaxed) + delta; }

private:
    std::atomic<T> value;
};
