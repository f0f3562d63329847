// A position's index must be the same for all its mirror images and differ for positions that are not: so
// the indices of a material number its essentially different positions from 0, each once.

#include "syzygy/index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

using namespace Syzygy;

using Squares = std::array<Square, 3>;

/// The eight images of the board: mirrored in the files, the ranks and the a1-h8 diagonal, in every
/// combination.
Squares image(Squares squares, int symmetry) {
    for (Square& square : squares) {
        if (symmetry & 1)
            square = flipFile(square);
        if (symmetry & 2)
            square = flipRank(square);
        if (symmetry & 4)
            square = transposed(square);
    }
    return squares;
}

/// Checks that `indexOf` numbers the classes of placements from 0 to `positions` - 1, each once.
template <typename Placements, typename IndexOf, typename ClassOf>
void expectNumbering(const Placements& placements, U64 positions, IndexOf indexOf, ClassOf classOf) {
    std::map<Squares, U64> indexOfClass;
    std::vector<bool> used(positions, false);
    for (const Squares& squares : placements) {
        const U64 index = indexOf(squares);
        ASSERT_LT(index, positions);
        const auto [known, isNew] = indexOfClass.try_emplace(classOf(squares), index);
        ASSERT_EQ(known->second, index) << "images with different indices";
        if (isNew) {
            ASSERT_FALSE(used[index]) << "two positions with one index: " << index;
            used[index] = true;
        }
    }
    EXPECT_EQ(indexOfClass.size(), positions);
}

TEST(Index, ThreeUniqueMenAreNumberedOncePerClass) {
    const TableMaterial material("KQvK");
    PieceDescription description;
    description.pieces = {WHITE_KING, WHITE_QUEEN, BLACK_KING};
    const IndexScheme scheme = pawnlessIndexFactors(material, description);
    ASSERT_EQ(scheme.positions, 31332u);

    std::vector<Squares> placements;
    for (Square a = A1; a <= H8; ++a)
        for (Square b = A1; b <= H8; ++b)
            for (Square c = A1; c <= H8; ++c)
                if (a != b && a != c && b != c)
                    placements.push_back({a, b, c});

    expectNumbering(
        placements, scheme.positions, [&](Squares squares) { return pawnlessIndex(scheme, squares); },
        [](const Squares& squares) {
            Squares least = squares;
            for (int symmetry = 1; symmetry < 8; ++symmetry)
                least = std::min(least, image(squares, symmetry));
            return least;
        });
}

TEST(Index, LeadingPawnIsNumberedOncePerFileMirror) {
    const TableMaterial material("KPvK");
    PieceDescription description;
    description.pieces = {WHITE_PAWN, WHITE_KING, BLACK_KING};
    for (int group = 0; group < FileGroups; ++group) {
        const IndexScheme scheme = pawnIndexFactors(material, description, group);
        ASSERT_EQ(scheme.positions, 6u * 63 * 62);

        std::vector<Squares> placements;
        for (Square pawn = A2; pawn <= H7; ++pawn)
            if (fileGroup(pawn) == group)
                for (Square a = A1; a <= H8; ++a)
                    for (Square b = A1; b <= H8; ++b)
                        if (a != b && a != pawn && b != pawn)
                            placements.push_back({pawn, a, b});

        expectNumbering(
            placements, scheme.positions, [&](Squares squares) { return pawnIndex(scheme, squares); },
            [](const Squares& squares) { return std::min(squares, image(squares, 1)); });
    }
}

} // namespace
