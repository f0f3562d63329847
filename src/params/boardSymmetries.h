// Parameter numbers for tables that are laid out like a board: entries that a symmetry maps onto each other
// share a number, and 0 marks an entry that is fixed. Row 0 is the owner's far rank, column 0 the a-file.
#pragma once

#include <algorithm>
#include <array>

namespace BoardSymmetries {

using Numbers = std::array<int, 64>;

/// Numbers the parameters in the order in which they first appear. `representative` gives, for a row and a
/// column, the first entry that shares their parameter.
constexpr Numbers numbered(auto representative, auto isTunable) {
    Numbers numbers{};
    int count = 0;
    for (int i = 0; i < 64; i++) {
        if (!isTunable(i / 8, i % 8))
            continue;
        const int first = representative(i / 8, i % 8);
        numbers[i] = first == i ? ++count : numbers[first];
    }
    return numbers;
}

constexpr int fromEdge(int line) {
    return std::min(line, 7 - line);
}

constexpr bool everywhere(int, int) {
    return true;
}

constexpr bool onPawnRows(int row, int) {
    return row != 0 && row != 7;
}

constexpr Numbers asymmetric(auto isTunable) {
    return numbered([](int row, int column) { return 8 * row + column; }, isTunable);
}

constexpr Numbers leftRight(auto isTunable) {
    return numbered([](int row, int column) { return 8 * row + fromEdge(column); }, isTunable);
}

/// Files, ranks and diagonals all mirror, which leaves ten parameters.
constexpr Numbers eightfold() {
    const auto representative = [](int row, int column) {
        return 8 * std::min(fromEdge(row), fromEdge(column)) + std::max(fromEdge(row), fromEdge(column));
    };
    return numbered(representative, everywhere);
}

} // namespace BoardSymmetries
