#include "syzygy/index.h"

#include "chess/bitBoard.h"
#include "syzygy/byteReader.h"

#include <algorithm>

namespace Syzygy {
namespace {

constexpr int PawnSquares = 48;
constexpr int KingPairPlacements = 462;

// Three unique men are numbered in four ranges, by the first of them that stands off the a1-h8 diagonal.
// That man is below it: on one of 6 squares if he is the first, who is in the triangle, else on one of 28.
constexpr int SecondOffDiagonal = 6 * 63 * 62;
constexpr int ThirdOffDiagonal = SecondOffDiagonal + 4 * 28 * 62;
constexpr int AllOnDiagonal = ThirdOffDiagonal + 4 * 7 * 28;
constexpr int ThreeMenPlacements = AllOnDiagonal + 4 * 7 * 6;
static_assert(ThreeMenPlacements == 31332);

/// By encType: the placements of the leading men.
constexpr int leadingGroupSize(int encType) {
    return encType == 0 ? ThreeMenPlacements : KingPairPlacements;
}

U32 choose(int squares, int men) {
    return binomialTable[men - 1][squares];
}

/// The description must list the material's men, and twins together.
void checkPieces(const TableMaterial& material, std::span<const PieceCode> pieces) {
    auto unlisted = material.count;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        requireSound(unlisted[pieces[i]] > 0);
        requireSound(i == 0 || pieces[i] == pieces[i - 1] || unlisted[pieces[i - 1]] == 0);
        --unlisted[pieces[i]];
    }
}

/// The leading group, then a group for each run of twins.
IndexScheme formGroups(const TableMaterial& material, const PieceDescription& description, int leadingMen) {
    checkPieces(material, std::span(description.pieces).first(material.men));

    IndexScheme scheme;
    scheme.pieces = description.pieces;
    scheme.groupStorage[scheme.groupCount++] = {.first = 0, .size = leadingMen};
    for (int man = leadingMen; man < material.men; ++man) {
        if (man == leadingMen || scheme.pieces[man] != scheme.pieces[man - 1])
            scheme.groupStorage[scheme.groupCount++].first = man;
        ++scheme.groupStorage[scheme.groupCount - 1].size;
    }
    return scheme;
}

/// The leading group and the second pawns get the digits that the file names; the others fill the remaining
/// digits in their own order.
void assignFactors(IndexScheme& scheme, const PieceDescription& description, U64 leadingPlacements) {
    const int digits = static_cast<int>(scheme.groupCount);
    const int order = description.order;
    const int order2 = description.order2;
    requireSound(order < digits && (!scheme.hasSecondPawns || (order2 < digits && order2 != order)));

    int nextGroup = scheme.hasSecondPawns ? 2 : 1;
    scheme.positions = 1;
    for (int digit = 0; digit < digits; ++digit) {
        Group& group = scheme.groupStorage[digit == order ? 0 : digit == order2 ? 1 : nextGroup++];
        group.factor = scheme.positions;
        const int squares = digit == order2 ? PawnSquares : 64;
        scheme.positions *= digit == order ? leadingPlacements : choose(squares - group.first, group.size);
    }
}

void mirror(std::span<Square> squares, auto imageOf) {
    for (Square& square : squares)
        square = imageOf(square);
}

/// Brings the first man into the triangle, and the first leading man who is off the diagonal below it.
void mirrorIntoTriangle(std::span<Square> squares, int leadingMen) {
    if (fileOf(squares[0]) > 3)
        mirror(squares, flipFile);
    if (rankOf(squares[0]) > 3)
        mirror(squares, flipRank);

    const std::span<Square> leading = squares.first(leadingMen);
    const auto offDiagonal = std::ranges::find_if(leading, diagonalSide);
    if (offDiagonal != leading.end() && diagonalSide(*offDiagonal) > 0)
        mirror(squares, transposed);
}

int threeMenNumber(Square first, Square second, Square third) {
    // A man's number leaves out the squares of the men before him.
    const int secondSkips = second > first;
    const int thirdSkips = (third > first) + (third > second);

    if (diagonalSide(first) != 0)
        return (triangleClass[first] * 63 + second - secondSkips) * 62 + third - thirdSkips;
    if (diagonalSide(second) != 0)
        return SecondOffDiagonal + (diagonalIndex(first) * 28 + offDiagonalIndex[second]) * 62 + third -
               thirdSkips;

    const int diagonalPair = diagonalIndex(first) * 7 + diagonalIndex(second) - secondSkips;
    if (diagonalSide(third) != 0)
        return ThirdOffDiagonal + diagonalPair * 28 + offDiagonalIndex[third];
    return AllOnDiagonal + diagonalPair * 6 + diagonalIndex(third) - thirdSkips;
}

/// Numbers a set of k squares among all such sets: the i-th lowest square, with n free squares
/// below it, adds the number of ways to choose i of those.
U64 combinationNumber(SquareSet set, SquareSet unavailable) {
    U64 number = 0;
    int member = 0;
    for (const Square square : eachSquare(set)) {
        const SquareSet lowerSquares = squareBit(square) - 1;
        number += binomialTable[member++][BitBoard::countBits(lowerSquares & ~unavailable)];
    }
    return number;
}

U64 leadingPawnsNumber(std::span<const Square> pawns) {
    SquareSet twists = 0;
    for (const Square follower : pawns.subspan(1))
        twists |= squareBit(pawnTwist(follower));
    return pawnIndexTable[pawns.size() - 1][pawnLeadIndex(pawns[0])] + combinationNumber(twists, 0);
}

SquareSet setOf(std::span<const Square> squares, const Group& group) {
    SquareSet set = 0;
    for (const Square square : squares.subspan(group.first, group.size))
        set |= squareBit(square);
    return set;
}

/// Adds the digits of the groups after the leading one, each placed on the squares that are still free.
U64 completeIndex(const IndexScheme& scheme, std::span<const Square> squares, U64 leadingNumber) {
    const std::span<const Group> groups = scheme.groups();
    U64 index = leadingNumber * groups[0].factor;
    SquareSet occupied = setOf(squares, groups[0]);
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const SquareSet set = setOf(squares, groups[i]);
        const SquareSet outOfReach = i == 1 && scheme.hasSecondPawns ? Rank1 : 0;
        index += combinationNumber(set, occupied | outOfReach) * groups[i].factor;
        occupied |= set;
    }
    return index;
}

} // namespace

IndexScheme pawnlessIndexFactors(const TableMaterial& material, const PieceDescription& description) {
    IndexScheme scheme = formGroups(material, description, material.encType == 0 ? 3 : 2);
    assignFactors(scheme, description, leadingGroupSize(material.encType));
    return scheme;
}

IndexScheme pawnIndexFactors(const TableMaterial& material, const PieceDescription& description, int group) {
    const auto [leadingPawns, secondPawns] = material.pawns;
    IndexScheme scheme = formGroups(material, description, leadingPawns);
    scheme.hasSecondPawns = secondPawns > 0;
    requireSound(kindOf(scheme.pieces[0]) == Pawn && material.count[scheme.pieces[0]] == leadingPawns);
    requireSound(!scheme.hasSecondPawns || kindOf(scheme.pieces[leadingPawns]) == Pawn);
    assignFactors(scheme, description, pawnFactorTable[leadingPawns - 1][group]);
    return scheme;
}

U64 pawnlessIndex(const IndexScheme& scheme, std::span<Square> squares) {
    const int leadingMen = scheme.groups()[0].size;
    mirrorIntoTriangle(squares, leadingMen);
    const int number = leadingMen == 3 ? threeMenNumber(squares[0], squares[1], squares[2])
                                       : kingPairIndex[triangleClass[squares[0]]][squares[1]];
    return number < 0 ? NoIndex : completeIndex(scheme, squares, number);
}

U64 pawnIndex(const IndexScheme& scheme, std::span<Square> squares) {
    if (fileOf(squares[0]) > 3)
        mirror(squares, flipFile);
    return completeIndex(scheme, squares, leadingPawnsNumber(squares.first(scheme.groups()[0].size)));
}

} // namespace Syzygy
