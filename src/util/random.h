// Pseudo-random numbers that are the same on every system for the same seed.
#pragma once

#include "util/clock.h"
#include "util/types.h"

#include <limits>
#include <random>

/// Not for concurrent use: each generator has one owner.
class RandomGenerator {
public:
    RandomGenerator() : RandomGenerator(nowMillis()) {}
    explicit RandomGenerator(U64 seed) : engine(seed) {}

    void reseed(U64 seed) { engine.seed(seed); }

    U64 next64() { return engine(); }

    /// Uniform in [0, n - 1]; any 64-bit value for n = 0. The standard distributions would do, but their
    /// results differ from library to library.
    U64 nextBelow(int n) {
        if (n == 0)
            return next64();
        const U64 range = n;
        const U64 drawsPerResult = std::numeric_limits<U64>::max() / range;
        U64 draw = next64();
        while (draw >= range * drawsPerResult)
            draw = next64();
        return draw / drawsPerResult;
    }

private:
    std::mt19937_64 engine;
};
