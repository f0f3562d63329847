/*
 * Turns a position into an index into a Syzygy table, and the number decoded there into a game
 * value or a distance. Both lookups fetch the table by material code, check its men against the
 * board and build a TableView, which exchanges the colours where the table needs it. The view's
 * side and file group choose the table part, whose scheme then sets the order in which the
 * remaining men are listed and indexed.
 */
#include "syzygy/storedValues.h"

#include "syzygy/registry.h"
#include "syzygy/syzygy.h"

#include <algorithm>

namespace Syzygy {
namespace {

/// A position as its table sees it, with the first side of the table's name playing White.
class TableView {
public:
    TableView(const Position& position, const LoadedTable& table) : pos(position), material(*table.material) {
        // With equal armies only White to move is stored.
        swapped = material.symmetric ? !pos.whiteToMove() : pos.materialCode() != material.code;
        // 0 when the table's White is to move: Black to move gives 1 unswapped but 0 swapped.
        // Equal armies thus get 0 whoever moves.
        side = pos.whiteToMove() == swapped;
        if (material.hasPawns()) {
            listMen(table.file->leadingPiece());
            // The pawn with the lowest pawnLeadIndex must stand first, as it decides the file
            // group: of d4 (20) and b3 (7), b3 leads and the group is 1.
            std::swap(squares[0], *std::ranges::min_element(listed(), {}, pawnLeadIndex));
            group = fileGroup(squares[0]);
        }
    }

    int sideToMove() const { return side; }
    int leadingFileGroup() const { return group; }

    /// Uses the view up.
    std::optional<U8> valueIn(const TablePart& part) {
        // Each call lists all men of one kind, so `listedMen` then indexes the first man of the
        // next kind. Leading pawns are already listed.
        while (listedMen < material.men)
            listMen(part.scheme.pieces[listedMen]);
        const U64 index =
            material.hasPawns() ? pawnIndex(part.scheme, listed()) : pawnlessIndex(part.scheme, listed());
        return decodeValue(part.decoder, index);
    }

private:
    std::span<Square> listed() { return std::span(squares).first(listedMen); }

    // Exchanging colours also turns the board over, so that pawns still move up: a black pawn on
    // e5 becomes a white one on e4.
    void listMen(PieceCode tablePiece) {
        const PieceCode piece = swapped ? pieceOf(!colourOf(tablePiece), kindOf(tablePiece)) : tablePiece;
        for (const Square square : eachSquare(pos.pieceBits(piece)))
            squares[listedMen++] = swapped ? flipRank(square) : square;
    }

    const Position& pos;
    const TableMaterial& material;
    bool swapped;
    int side;
    int group = 0;
    std::array<Square, MaxMen> squares{};
    int listedMen = 0;
};

/// The code of a board with nine pawns, say, is also that of a smaller material.
bool covers(const LoadedTable& table, const Position& pos) {
    return table && BitBoard::countBits(pos.occupied()) == table.material->men;
}

Bytes valueMapFor(const TablePart& part, int wdl) {
    return part.valueMaps[wdl == Win ? 0 : wdl == Loss ? 1 : wdl == SpoiltWin ? 2 : 3];
}

/// Whole moves compress better, and are used wherever the odd ply cannot change the result of the game.
bool isStoredInPlies(const TablePart& part, int wdl) {
    return part.decoder.flags & (wdl == Win ? WinsInPlies : wdl == Loss ? LossesInPlies : 0);
}

} // namespace

std::optional<int> wdlFromTable(const Position& pos) {
    if (pos.materialCode() == 0)
        return Draw;
    const LoadedTable table = wdlTableFor(pos.materialCode());
    if (!covers(table, pos))
        return std::nullopt;

    TableView view(pos, table);
    const TablePart* part = table.file->part(view.leadingFileGroup(), view.sideToMove());
    const std::optional<U8> value = part ? view.valueIn(*part) : std::nullopt;
    // Stored 0 to 4 mean Loss to Win; a 5 would give 3 and is refused.
    if (!value || Loss + *value > Win)
        return std::nullopt;
    return Loss + *value;
}

StoredDistance dtzFromTable(const Position& pos, int wdl) {
    const LoadedTable table = dtzTableFor(pos.materialCode());
    if (!covers(table, pos))
        return {};

    TableView view(pos, table);
    const TablePart* part = table.file->part(view.leadingFileGroup(), 0);
    if (!part)
        return {};
    const bool servesBothSides = table.material->symmetric && !table.material->hasPawns();
    if (!servesBothSides && (part->decoder.flags & SecondSideToMove) != view.sideToMove())
        return {StoredDistance::OtherSideToMove};

    std::optional<U8> value = view.valueIn(*part);
    if (!value)
        return {};
    if (part->decoder.flags & UsesValueMaps) {
        const Bytes map = valueMapFor(*part, wdl);
        if (*value >= map.size())
            return {};
        value = map[*value];
    }
    // A stored 7 is 7 plies if counted in plies, otherwise 14.
    return {StoredDistance::Stored, isStoredInPlies(*part, wdl) ? *value : 2 * *value};
}

} // namespace Syzygy
