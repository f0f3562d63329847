// Loads made-up Syzygy files and looks positions of their material up. A damaged table may give any value,
// but a lookup must give one that a table can hold, and leave its position as it was.
//
// The first byte chooses the material (the low bits) and the file: a win/draw/loss table (bit 7 clear) that
// is the rest of the input, or a distance table (bit 7 set). A distance table is only read beside the
// win/draw/loss table of its material, so then the input goes on with that table's length (two bytes,
// little-endian) and the table, and the distance table is what remains.

#include "chess/textio.h"
#include "support/scratchDirectory.h"
#include "syzygy/syzygy.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The positions looked up are these, and more of the same material placed at random.
struct Material {
    const char* name;
    std::vector<std::string> fens; ///< both sides to move, and the colours exchanged
};

const Material materials[] = {
    {"KQvK",
     {"8/8/8/4k3/8/8/3QK3/8 w - - 0 1", "8/8/8/4k3/8/8/3QK3/8 b - - 0 1", "8/8/8/8/8/4k3/3Q4/K7 b - - 0 1",
      "8/8/8/4K3/8/8/3qk3/8 b - - 0 1"}},
    {"KRvK",
     {"8/8/8/4k3/8/8/3RK3/8 w - - 0 1", "k7/8/8/8/8/8/1R6/K7 b - - 0 1", "8/8/8/8/8/8/2kr4/K7 w - - 0 1"}},
    {"KPvK",
     {"8/8/8/4k3/8/8/3PK3/8 w - - 0 1", "8/4P3/8/4k3/8/8/4K3/8 b - - 0 1", "8/8/8/8/8/8/3pk3/K7 w - - 0 1"}},
    {"KRvKP",
     {"8/8/8/4k3/3p4/8/3RK3/8 w - - 0 1", "8/8/8/4k3/3p4/8/3RK3/8 b - - 0 1",
      "8/3P4/8/8/8/8/2kr4/K7 b - - 0 1"}},
    {"KPvKP",
     {"7k/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/8/2p5/3P4/4K3 w - - 0 1",
      "4k3/8/8/8/8/2p5/3P4/4K3 b - - 0 1"}},
    {"KBNvK",
     {"8/8/8/4k3/8/8/2BNK3/8 w - - 0 1", "8/8/8/4k3/8/8/2BNK3/8 b - - 0 1",
      "7K/8/8/8/8/8/2bnk3/8 w - - 0 1"}},
    {"KQvKR",
     {"8/8/8/4k3/8/4r3/3Q4/4K3 w - - 0 1", "8/8/8/4k3/8/8/3QK3/r7 b - - 0 1",
      "4k3/8/8/8/8/8/3q4/R3K3 w - - 0 1"}},
    {"KRvKR",
     {"8/8/8/4k3/8/8/r2RK3/8 w - - 0 1", "8/8/8/4k3/8/8/r2RK3/8 b - - 0 1",
      "7k/8/8/8/8/8/R7/4K2r w - - 0 1"}},
};
constexpr std::size_t materialCount = std::size(materials);

std::vector<std::vector<Position>> positions;
const ScratchDirectory* directory;

void fail(std::string_view what, const Position& pos) {
    std::cerr << what << " in " << TextIO::formatFen(pos) << '\n';
    std::abort();
}

void lookUp(const Position& original) {
    for (const bool distance : {false, true}) {
        Position pos = original;
        int success = Syzygy::Failed;
        const int value = distance ? Syzygy::lookupDtz(pos, success) : Syzygy::lookupWdl(pos, success);
        if (!(pos == original))
            fail("a lookup that changed the position", original);
        if (success != Syzygy::Failed && success != Syzygy::Found && success != Syzygy::FoundByCapture)
            fail("a lookup without a clear success", original);
        if (!distance && success != Syzygy::Failed && (value < Syzygy::Loss || value > Syzygy::Win))
            fail("a win/draw/loss value out of range", original);
    }
}

/// The men of the name, such as KRvKP, White's first.
std::vector<PieceCode> menOf(std::string_view name) {
    std::vector<PieceCode> men;
    Colour colour = White;
    for (const char letter : name) {
        if (letter == 'v') {
            colour = Black;
            continue;
        }
        const PieceKind kind = letter == 'K'   ? King
                               : letter == 'Q' ? Queen
                               : letter == 'R' ? Rook
                               : letter == 'B' ? Bishop
                               : letter == 'N' ? Knight
                                               : Pawn;
        men.push_back(pieceOf(colour, kind));
    }
    return men;
}

/// Legal positions of the material, with either side to move; the same ones in every run.
std::vector<Position> randomPositions(std::string_view name, std::size_t count) {
    const std::vector<PieceCode> men = menOf(name);
    std::mt19937 random(static_cast<unsigned>(men.size()));
    std::vector<Position> found;
    while (found.size() < count) {
        Position pos;
        for (const PieceCode man : men) {
            Square square;
            do
                square = static_cast<Square>(random() % 64);
            while (pos.board(square) != NO_PIECE || (kindOf(man) == Pawn && (square < A2 || square > H7)));
            pos.putPiece(square, man);
        }
        pos.setWhiteToMove(random() % 2 == 0);
        try {
            found.push_back(TextIO::parseFen(TextIO::formatFen(pos))); // refuses a king that can be taken
        } catch (const ChessParseError&) {
        }
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const ScratchDirectory scratch;
    directory = &scratch;
    std::cout.rdbuf(nullptr); // drops the count of tables found, and the reports of damaged ones
    for (const Material& material : materials) {
        positions.emplace_back();
        for (const std::string& fen : material.fens)
            positions.back().push_back(TextIO::parseFen(fen));
        for (const Position& pos : randomPositions(material.name, 24))
            positions.back().push_back(pos);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t material = static_cast<std::uint8_t>(input[0] & 0x7f) % materialCount;
    const bool distanceTable = input[0] & 0x80;
    input.remove_prefix(1);

    std::string_view wdl = input, dtz;
    if (distanceTable) {
        if (input.size() < 2)
            return 0;
        const std::size_t length = static_cast<std::uint8_t>(input[0]) | static_cast<std::uint8_t>(input[1])
                                                                             << 8;
        input.remove_prefix(2);
        wdl = input.substr(0, length);
        dtz = input.substr(std::min(length, input.size()));
    }

    const std::string name = materials[material].name;
    directory->write(name + ".rtbw", wdl);
    if (distanceTable)
        directory->write(name + ".rtbz", dtz);
    else
        directory->remove(name + ".rtbz");

    Syzygy::initTables(directory->path());
    for (const Position& pos : positions[material])
        lookUp(pos);
    Syzygy::initTables(""); // unmaps the files before the next input replaces them
    directory->remove(name + ".rtbw");
    return 0;
}
