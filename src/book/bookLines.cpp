// The lines of the opening book. A move's weight is the number of lines that play it, so main lines appear
// several times. "?" means "know the answer, but do not play it", and says nothing else about the move.
#include "book/book.h"

namespace {

// clang-format off
constexpr std::string_view Lines[] = {
    // Philidor defence
    "e4 e5 Nf3 d6? d4 exd4 Nxd4 Nf6 Nc3 Be7 Bf4 O-O Qd2 d5 exd5 Nxd5 Nxd5 Qxd5 Nb5 Qe4+",
    "e4 e5 Nf3 d6? d4 Nf6 Nc3 Nbd7 Bc4 Be7 O-O O-O a4 c6 Re1",
    "e4 e5 Nf3 d6? d4 Bg4? dxe5 Bxf3 Qxf3 dxe5 Bc4 Qd7 Qb3",

    // Danish gambit and centre game
    "e4 e5 d4? exd4 c3 dxc3 Bc4? cxb2 Bxb2 d5 Bxd5 Nf6 Bxf7+ Kxf7 Qxd8 Bb4+",
    "e4 e5 d4? exd4 Qxd4 Nc6 Qe3 Nf6 Nc3 Bb4 Bd2 O-O O-O-O Re8",
    "e4 e5 d4? exd4 Nf3 Nc6",

    // Petroff defence
    "e4 e5 Nf3 Nf6? Nxe5 d6 Nf3 Nxe4 d4 d5 Bd3 Nc6 O-O Be7 c4 Nb4 Be2 O-O Nc3 Bf5",
    "e4 e5 Nf3 Nf6? Nxe5 d6 Nf3 Nxe4 d4 d5 Bd3 Bd6 O-O O-O c4 c6 Re1 Bf5",
    "e4 e5 Nf3 Nf6? Nxe5 d6 Nf3 Nxe4 Nc3 Nxc3 dxc3 Be7 Be3 Nc6 Qd2 Be6 O-O-O Qd7",
    "e4 e5 Nf3 Nf6? Nxe5 Nxe4? Qe2 Qe7 Qxe4 d6 d4",

    // Latvian and elephant gambits
    "e4 e5 Nf3 f5? Nxe5 Qf6 d4 d6 Nc4 fxe4 Nc3 Qg6 f3",
    "e4 e5 Nf3 d5? exd5 e4 Qe2 Nf6 d3 Qxd5 Nbd2",

    // King's gambit
    "e4 e5 f4? exf4 Nf3 g5 h4 g4 Ne5 Nf6 d4 d6 Nd3 Nxe4 Bxf4 Bg7",
    "e4 e5 f4? exf4 Nf3 g5 Bc4? Bg7 h4 h6 d4 d6 c3 Nc6",
    "e4 e5 f4? exf4 Bc4 Nf6 Nc3 c6 Bb3 d5 exd5 cxd5 d4 Bd6",
    "e4 e5 f4? exf4 Nf3 d5 exd5 Nf6 Bc4 Nxd5 O-O Be6",

    // Vienna game and bishop's opening
    "e4 e5 Nc3? Nf6 f4 d5 fxe5 Nxe4 Nf3 Be7 d4 O-O Bd3 f5 exf6 Bxf6",
    "e4 e5 Nc3? Nf6 g3 d5 exd5 Nxd5 Bg2 Nxc3 bxc3 Bd6 Nf3 O-O O-O Nc6",
    "e4 e5 Nc3? Nf6 Bc4 Nc6 d3 Na5 Nge2 Nxc4 dxc4 Bc5 O-O d6",
    "e4 e5 Nc3? Nf6 Nf3 Nc6",
    "e4 e5 Bc4? Nf6 d3 c6 Nf3 d5 Bb3 Bb4+ c3 Bd6 Nbd2 O-O O-O",
    "e4 e5 Bc4? Nf6 Nf3 Nc6 d3 Be7 O-O O-O Re1 d6 c3 Na5 Bb5 a6 Ba4 b5 Bc2 c5",
    "e4 e5 Qh5? Nc6 Bc4 g6 Qf3 Nf6 Ne2 Bg7",

    // Ruy Lopez
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Na5 Bc2 c5 d4 Qc7 Nbd2 cxd4 cxd4 Nc6 Nb3 "
        "a5 Be3 a4 Nbd2 Bd7",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Nb8 d4 Nbd7 Nbd2 Bb7 Bc2 Re8 Nf1 Bf8 Ng3 "
        "g6",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Bb7 d4 Re8 Nbd2 Bf8 a4 h6 Bc2",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O d4? Bg4 d5 Na5 Bc2 c6",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 O-O c3 d5 exd5 Nxd5 Nxe5 Nxe5 Rxe5 c6 d4 Bd6 Re1 Qh4 "
        "g3 Qh3",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 O-O a4 Bb7 d3 d6 Nbd2",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 O-O h3 Bb7 d3 d6 a3",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 d3 b5 Bb3 d6 a3 O-O Nc3",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Qe2? b5 Bb3 O-O c3 d5 d3",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Bxc6? dxc6 d3 Nd7 Nbd2 O-O Nc4 f6",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Nxe4 d4 b5 Bb3 d5 dxe5 Be6 Nbd2 Nc5 c3 Be7 Bc2",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Nxe4 d4 b5 Bb3 d5 dxe5 Be6 c3 Bc5 Nbd2 O-O Bc2",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O b5 Bb3 Bc5 a4 Rb8 c3 d6 d4 Bb6",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O b5 Bb3 Bb7? d3 Be7 Nc3 O-O",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 d3? b5 Bb3 Bc5 O-O d6",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 d4? exd4 O-O Be7 e5 Ne4 Nxd4 O-O",
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 d6? c3 Bd7 d4 Nf6 O-O Be7 Re1 O-O Nbd2",
    "e4 e5 Nf3 Nc6 Bb5 a6 Bxc6? dxc6 O-O Qf6 d4 exd4 Bg5 Qd6 Nxd4 Be7",
    "e4 e5 Nf3 Nc6 Bb5 a6 Bxc6? dxc6 Nc3? f6 d4 exd4 Nxd4 c5",
    "e4 e5 Nf3 Nc6 Bb5 Nf6 O-O Nxe4 d4 Nd6 Bxc6 dxc6 dxe5 Nf5 Qxd8+ Kxd8 Nc3 Ke8 h3 h5",
    "e4 e5 Nf3 Nc6 Bb5 Nf6 O-O Nxe4 Re1 Nd6 Nxe5 Be7 Bf1 Nxe5 Rxe5 O-O d4 Bf6 Re1 Re8",
    "e4 e5 Nf3 Nc6 Bb5 Nf6 d3 Bc5 c3 O-O O-O d6 Nbd2 a6",
    "e4 e5 Nf3 Nc6 Bb5 f5? d3 fxe4 dxe4 Nf6 O-O Bc5 Bxc6 bxc6 Nxe5 O-O",
    "e4 e5 Nf3 Nc6 Bb5 Bc5? c3 Nf6 d4 exd4 e5 Ne4 O-O d5",
    "e4 e5 Nf3 Nc6 Bb5 d6? d4 Bd7 Nc3 Nf6 O-O Be7 Re1 exd4 Nxd4 O-O",
    "e4 e5 Nf3 Nc6 Bb5 Nd4? Nxd4 exd4 O-O Bc5 d3 c6 Ba4 Ne7",
    "e4 e5 Nf3 Nc6 Bb5 Nge7? O-O g6 c3 Bg7 d4 exd4 cxd4 d5 exd5 Nxd5",

    // Italian game and two knights defence
    "e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d3 d6 O-O O-O Re1 a5 h3 h6 Nbd2 Be6",
    "e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d3 a6 O-O d6 a4 Ba7 Re1 O-O h3",
    "e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d4 exd4 cxd4 Bb4+ Bd2 Bxd2+ Nbxd2 d5 exd5 Nxd5 Qb3 Nce7 O-O O-O",
    "e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d4 exd4 e5 d5 Bb5 Ne4 cxd4 Bb6 Nc3 O-O Be3 Bg4",
    "e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d4 exd4 cxd4 Bb4+ Nc3? Nxe4 O-O Bxc3 d5 Bf6 Re1 Ne7 Rxe4 d6",
    "e4 e5 Nf3 Nc6 Bc4 Bc5 O-O Nf6 d3 d6 c3 O-O",
    "e4 e5 Nf3 Nc6 Bc4 Bc5 b4? Bxb4 c3 Ba5 d4 d6 Qb3 Qd7 dxe5 Bb6",
    "e4 e5 Nf3 Nc6 Bc4 Bc5 d3 Nf6 Nc3? d6 Bg5 h6 Bxf6 Qxf6 Nd5 Qd8",
    "e4 e5 Nf3 Nc6 Bc4 Nf6 d3 Be7 O-O O-O Re1 d6 a4 Kh8 Nc3",
    "e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 d5 exd5 Na5 Bb5+ c6 dxc6 bxc6 Be2 h6 Nf3 e4 Ne5 Bd6",
    "e4 e5 Nf3 Nc6 Bc4 Nf6 d4? exd4 O-O Nxe4 Re1 d5 Bxd5 Qxd5 Nc3 Qa5 Nxe4 Be6 Neg5 O-O-O",
    "e4 e5 Nf3 Nc6 Bc4 Be7? d4 d6 d5 Nb8 Bd3 Nf6 c4 O-O",

    // Scotch game
    "e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Nf6 Nxc6 bxc6 e5 Qe7 Qe2 Nd5 c4 Ba6 b3 g6 g3 Bg7",
    "e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Nf6 Nc3 Bb4 Nxc6 bxc6 Bd3 d5 exd5 cxd5 O-O O-O Bg5 c6",
    "e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Bc5 Be3 Qf6 c3 Nge7 Bc4 Ne5 Be2 Qg6 O-O d6",
    "e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Bc5 Nxc6 Qf6 Qf3 bxc6 Nd2",
    "e4 e5 Nf3 Nc6 d4 exd4 Bc4? Nf6 e5 d5 Bb5 Ne4 Nxd4 Bd7 Bxc6 bxc6 O-O Bc5",
    "e4 e5 Nf3 Nc6 d4 exd4 c3? d5 exd5 Qxd5 cxd4 Bg4 Be2 Bb4+ Nc3 Bxf3 Bxf3 Qc4",

    // Four knights game and Ponziani opening
    "e4 e5 Nf3 Nc6 Nc3 Nf6 Bb5 Bb4 O-O O-O d3 d6 Bg5 Bxc3 bxc3 Qe7 Re1 Nd8 d4 Ne6",
    "e4 e5 Nf3 Nc6 Nc3 Nf6 d4 exd4 Nxd4 Bb4",
    "e4 e5 Nf3 Nc6 Nc3 Nf6 Bc4? Nxe4 Nxe4 d5 Bd3 dxe4 Bxe4 Bd6",
    "e4 e5 Nf3 Nc6 Nc3 Nf6 g3? d5 exd5 Nxd5 Bg2 Nxc3 bxc3 Bd6 O-O O-O",
    "e4 e5 Nf3 Nc6 c3? Nf6 d4 exd4 e5 Nd5 cxd4 d6",

    // Open Sicilian with 2...d6
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Be3 e5 Nb3 Be6 f3 Be7 Qd2 O-O O-O-O Nbd7 g4 b5 g5 b4",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Be3 e6 f3 b5 Qd2 Nbd7 g4 h6 O-O-O Bb7",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Be2 e5 Nb3 Be7 O-O O-O Be3 Be6 Qd2 Nbd7 a4",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5 e6 f4 Be7 Qf3 Qc7 O-O-O Nbd7 g4 b5 Bxf6 Nxf6 g5 Nd7",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5 e6 f4 Qb6? Qd2 Qxb2 Rb1 Qa3 f5 Nc6 fxe6 fxe6 Nxc6 bxc6",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bc4? e6 Bb3 b5 O-O Be7 Qf3 Qc7 Qg3 O-O",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 h3 e5 Nde2 h5 g3 Be6 Bg2",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 f4? e5 Nf3 Nbd7 a4 Be7 Bd3 O-O",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 f3? e5 Nb3 Be6 Be3 Be7",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6? Be3 Bg7 f3 O-O Qd2 Nc6 O-O-O d5 exd5 Nxd5 Nxc6 bxc6 Bd4",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6? Be3 Bg7 f3 Nc6 Qd2 O-O Bc4 Bd7 O-O-O Rc8 Bb3 Ne5 Kb1",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bg5 e6 Qd2 a6 O-O-O Bd7 f4 Be7 Nf3 b5",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bc4 e6 Be3 Be7 Qe2 O-O O-O-O a6 Bb3 Qc7",
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Be2? e5 Nb3 Be7 O-O O-O",
    "e4 c5 Nf3 d6 d4 cxd4 Qxd4? Nc6 Bb5 Bd7 Bxc6 Bxc6 Nc3 Nf6 Bg5 e6 O-O-O Be7",

    // Open Sicilian with 2...Nc6
    "e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6 Nc3 e5 Ndb5 d6 Bg5 a6 Na3 b5 Nd5 Be7 Bxf6 Bxf6 c3 O-O Nc2 Bg5 a4 bxa4 "
        "Rxa4 a5",
    "e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6 Nc3 e5 Ndb5 d6 Nd5 Nxd5 exd5 Nb8 c4 Be7 Be2 O-O O-O a6 Nc3 f5",
    "e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 g6? c4 Bg7 Be3 Nf6 Nc3 O-O Be2 d6 O-O Bd7 Qd2",
    "e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 e5? Nb5 d6 c4 Be7 N1c3 a6 Na3 Be6 Be2",

    // Open Sicilian with 2...e6
    "e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6 Nc3 Qc7 Be3 a6 Qd2 Nf6 O-O-O Bb4 f3 Ne5 Nb3 b5",
    "e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6 Nc3 Qc7 Be2 a6 O-O Nf6 Be3 Bb4 Na4 Be7",
    "e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6 Nb5? d6 c4 Nf6 N1c3 a6 Na3 Be7 Be2 O-O",
    "e4 c5 Nf3 e6 d4 cxd4 Nxd4 a6 Bd3 Nf6 O-O Qc7 Qe2 d6 c4 g6 Nc3 Bg7",
    "e4 c5 Nf3 e6 d4 cxd4 Nxd4 a6 Nc3 Qc7 Bd3 Nf6 O-O Bc5 Nb3 Be7",
    "e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Nxc6 bxc6 e5 Nd5 Ne4 Qc7 f4 Qb6 c4",
    "e4 c5 Nf3 e6 Nc3 Nc6 d4 cxd4 Nxd4 Qc7 Be3 a6 Bd3 Nf6 O-O Ne5 h3 Bc5",

    // Other Sicilians
    "e4 c5 Nf3 d6 Bb5+ Bd7 Bxd7+ Qxd7 O-O Nf6 Re1 Nc6 c3 e6 d4 cxd4 cxd4 d5 e5 Ne4",
    "e4 c5 Nf3 d6 c3? Nf6 Be2 g6 O-O Bg7 Bb5+ Bd7",
    "e4 c5 Nf3 d6 Bc4? Nf6 d3 Nc6 O-O g6 c3 Bg7",
    "e4 c5 Nf3 Nc6 Bb5 g6 O-O Bg7 Re1 e5 Bxc6 dxc6 d3 Qe7",
    "e4 c5 Nf3 Nc6 Bb5 e6 O-O Nge7 Re1 a6 Bf1 d5 exd5 Nxd5 d4",
    "e4 c5 Nf3 Nc6 c3 Nf6 e5 Nd5 d4 cxd4 cxd4 d6 Bc4 Nb6 Bb5 dxe5 Nxe5 Bd7",
    "e4 c5 Nf3 Nc6 Nc3 e5 Bc4 Be7 d3 d6 Nd2 Nf6 Nf1",
    "e4 c5 Nf3 e6 d3? Nc6 g3 g6 Bg2 Bg7 O-O Nge7 c3 O-O",
    "e4 c5 Nf3 e6 c3? d5 exd5 Qxd5 d4 Nf6 Be2 Nc6 O-O cxd4 cxd4 Be7 Nc3 Qd6",
    "e4 c5 Nf3 g6? d4 cxd4 Nxd4 Bg7 c4 Nc6 Be3",
    "e4 c5 Nf3 a6? c3 d5 exd5 Qxd5 d4 Nf6 Be2 e6 O-O",
    "e4 c5 c3 Nf6 e5 Nd5 d4 cxd4 Nf3 Nc6 cxd4 d6 Bc4 Nb6 Bb5 dxe5 Nxe5 Bd7",
    "e4 c5 c3 d5 exd5 Qxd5 d4 Nf6 Nf3 Bg4 Be2 e6 O-O Nc6 h3 Bh5 Be3 cxd4",
    "e4 c5 Nc3 Nc6 g3? g6 Bg2 Bg7 d3 d6 f4 e6 Nf3 Nge7 O-O O-O",
    "e4 c5 Nc3 Nc6 f4? g6 Nf3 Bg7 Bb5 Nd4 O-O Nxb5 Nxb5 d5",
    "e4 c5 Nc3 d6 Nf3 Nf6 d4 cxd4 Nxd4 a6",
    "e4 c5 d4? cxd4 c3? dxc3 Nxc3 Nc6 Nf3 d6 Bc4 e6 O-O Nf6 Qe2 Be7 Rd1 e5",
    "e4 c5 f4? d5 exd5 Nf6 Bb5+ Bd7 Bxd7+ Qxd7 c4 e6",
    "e4 c5 Bc4? e6 Nc3 Nc6 Nf3 Nf6",

    // French defence
    "e4 e6 d4 d5 Nc3 Bb4 e5 c5 a3 Bxc3+ bxc3 Ne7 Qg4 O-O Bd3 Nbc6 Qh5 Ng6 Nf3 Qc7",
    "e4 e6 d4 d5 Nc3 Bb4 e5 c5 a3 Bxc3+ bxc3 Ne7 Qg4 Qc7? Qxg7 Rg8 Qxh7 cxd4 Ne2 Nbc6 f4",
    "e4 e6 d4 d5 Nc3 Bb4 e5 Ne7 a3 Bxc3+ bxc3 c5 Nf3 Bd7 a4 Qa5 Bd2 Nbc6",
    "e4 e6 d4 d5 Nc3 Bb4 exd5? exd5 Bd3 Nc6 a3 Bxc3+ bxc3 Nge7",
    "e4 e6 d4 d5 Nc3 Nf6 e5 Nfd7 f4 c5 Nf3 Nc6 Be3 cxd4 Nxd4 Bc5 Qd2 O-O O-O-O a6",
    "e4 e6 d4 d5 Nc3 Nf6 Bg5 Be7 e5 Nfd7 Bxe7 Qxe7 f4 O-O Nf3 c5 Qd2 Nc6",
    "e4 e6 d4 d5 Nc3 Nf6 Bg5 dxe4 Nxe4 Be7 Bxf6 Bxf6 Nf3 O-O Qd2 Nd7 O-O-O Be7",
    "e4 e6 d4 d5 Nc3 Nf6 Bg5 Bb4? e5 h6 Bd2 Bxc3 bxc3 Ne4 Qg4 g6 Bd3 Nxd2 Kxd2 c5",
    "e4 e6 d4 d5 Nc3 dxe4? Nxe4 Nd7 Nf3 Ngf6 Nxf6+ Nxf6 c3 c5 Be3",
    "e4 e6 d4 d5 Nd2 c5 exd5 Qxd5 Ngf3 cxd4 Bc4 Qd6 O-O Nf6 Nb3 Nc6 Nbxd4 Nxd4 Nxd4 a6",
    "e4 e6 d4 d5 Nd2 c5 Ngf3 cxd4 exd5 Qxd5 Bc4 Qd6",
    "e4 e6 d4 d5 Nd2 c5 exd5 exd5 Ngf3 Nc6 Bb5 Bd6 dxc5 Bxc5 O-O Ne7 Nb3 Bd6",
    "e4 e6 d4 d5 Nd2 Nf6 e5 Nfd7 Bd3 c5 c3 Nc6 Ne2 cxd4 cxd4 f6 exf6 Nxf6 O-O Bd6 Nf3",
    "e4 e6 d4 d5 e5 c5 c3 Nc6 Nf3 Qb6 a3 c4 Nbd2 Na5 Be2 Bd7",
    "e4 e6 d4 d5 e5 c5 c3 Nc6 Nf3 Bd7 Be2 Nge7 O-O cxd4 cxd4 Nf5",
    "e4 e6 d4 d5 e5 c5 c3 Nc6 Nf3 Qb6 Bd3? cxd4 cxd4 Bd7 O-O Nxd4 Nxd4 Qxd4 Nc3 a6",
    "e4 e6 d4 d5 exd5? exd5 Nf3 Nf6 Bd3 Bd6 O-O O-O Bg5 Bg4",
    "e4 e6 d3? d5 Nd2 Nf6 Ngf3 c5 g3 Nc6 Bg2 Be7 O-O O-O Re1 b5",
    "e4 e6 Nf3? d5 Nc3 Nf6 e5 Nfd7 d4 c5 dxc5 Nc6 Bf4 Bxc5 Bd3 f6",
    "e4 e6 Nc3? d5 d4",

    // Caro-Kann defence
    "e4 c6 d4 d5 Nc3 dxe4 Nxe4 Bf5 Ng3 Bg6 h4 h6 Nf3 Nd7 h5 Bh7 Bd3 Bxd3 Qxd3 e6 Bd2 Ngf6 O-O-O Be7",
    "e4 c6 d4 d5 Nc3 dxe4 Nxe4 Nd7? Nf3 Ngf6 Nxf6+ Nxf6 Bc4 Bf5 O-O e6",
    "e4 c6 d4 d5 Nc3 dxe4 Nxe4 Nf6 Nxf6+ exf6 c3 Bd6 Bd3 O-O Qc2 Re8+ Ne2 h5",
    "e4 c6 d4 d5 Nd2 dxe4 Nxe4 Bf5 Ng3 Bg6 Nf3 Nd7 h4 h6",
    "e4 c6 d4 d5 e5 Bf5 Nf3 e6 Be2 c5 Be3 cxd4 Nxd4 Ne7 O-O Nbc6",
    "e4 c6 d4 d5 e5 Bf5 h4 h5 Bd3 Bxd3 Qxd3 e6 Bg5 Qb6 Nd2",
    "e4 c6 d4 d5 e5 Bf5 Nc3? e6 g4 Bg6 Nge2 c5 h4 h5",
    "e4 c6 d4 d5 e5 c5? dxc5 e6 Nf3 Bxc5 a3 Ne7 Bd3",
    "e4 c6 d4 d5 exd5 cxd5 c4 Nf6 Nc3 e6 Nf3 Bb4 cxd5 Nxd5 Bd2 Nc6 Bd3 O-O O-O Be7",
    "e4 c6 d4 d5 exd5 cxd5 Bd3 Nc6 c3 Nf6 Bf4 Bg4 Qb3 Qd7 Nd2 e6 Ngf3",
    "e4 c6 d4 d5 f3? e6 Nc3 Bb4 Bf4 Ne7",
    "e4 c6 Nc3 d5 Nf3 Bg4 h3 Bxf3 Qxf3 e6 d3 Nf6 Bd2",
    "e4 c6 Nf3? d5 Nc3 Bg4",
    "e4 c6 c4? d5 exd5 cxd5 cxd5 Nf6 Nc3 Nxd5 Nf3 Nc6",

    // Scandinavian defence
    "e4 d5? exd5 Qxd5 Nc3 Qa5 d4 Nf6 Nf3 c6 Bc4 Bf5 Bd2 e6 Nd5 Qd8 Nxf6+",
    "e4 d5? exd5 Qxd5 Nc3 Qa5 d4 Nf6 Nf3 Bg4 h3 Bh5 g4 Bg6 Ne5",
    "e4 d5? exd5 Qxd5 Nc3 Qd6 d4 Nf6 Nf3 c6 Ne5 Nbd7 Nc4 Qc7 Qf3",
    "e4 d5? exd5 Qxd5 Nc3 Qd8 d4 Nf6 Nf3 Bg4 h3 Bxf3 Qxf3 c6 Be3",
    "e4 d5? exd5 Nf6 d4 Nxd5 Nf3 g6 c4 Nb6 Nc3 Bg7 h3 O-O Be3",
    "e4 d5? exd5 Nf6 d4 Bg4? Bb5+ Nbd7 Be2 Bxe2 Qxe2 Nxd5 Nf3",

    // Alekhine's defence
    "e4 Nf6? e5 Nd5 d4 d6 Nf3 Bg4 Be2 e6 O-O Be7 c4 Nb6 h3 Bh5 Nc3 O-O Be3",
    "e4 Nf6? e5 Nd5 d4 d6 Nf3 dxe5 Nxe5 c6 Be2 Bf5 O-O Nd7 Nf3",
    "e4 Nf6? e5 Nd5 d4 d6 Nf3 g6 Bc4 Nb6 Bb3 Bg7 a4 a5 Ng5",
    "e4 Nf6? e5 Nd5 d4 d6 c4 Nb6 exd6 cxd6 Nc3 g6 Be3 Bg7 Rc1 O-O b3",

    // Pirc and modern defences
    "e4 d6? d4 Nf6 Nc3 g6 f4 Bg7 Nf3 O-O Bd3 Na6 O-O c5 d5",
    "e4 d6? d4 Nf6 Nc3 g6 f4 Bg7 Nf3 c5 Bb5+ Bd7 e5 Ng4 Bxd7+ Qxd7 d5",
    "e4 d6? d4 Nf6 Nc3 g6 Nf3 Bg7 Be2 O-O O-O c6 a4 Nbd7 h3 e5",
    "e4 d6? d4 Nf6 Nc3 g6 Be3 c6 Qd2 b5 Bd3 Nbd7 Nf3",
    "e4 d6? d4 Nf6 Nc3 e5 Nf3 Nbd7 Bc4 Be7 O-O O-O Re1 c6 a4",
    "e4 d6? d4 Nf6 Nc3 c6 f4 Qa5 Bd3 e5 Nf3",
    "e4 d6? d4 g6 Nc3 Bg7 Be3",
    "e4 g6? d4 Bg7 Nc3 d6 Be3 a6 Qd2 Nd7 f4 b5 Nf3 Bb7 Bd3",
    "e4 g6? d4 Bg7 Nc3 c6 Nf3 d5 h3 Nf6 e5 Ne4 Nxe4 dxe4 Ng5",

    // Rare answers to 1.e4
    "e4 Nc6? d4 d5 Nc3 dxe4 d5 Ne5 Qd4",
    "e4 Nc6? Nf3 d6 d4 Nf6 Nc3 Bg4 Be3 e6 h3 Bh5? d5",
    "e4 b6? d4 Bb7 Bd3 e6 Nf3 c5 c3 Nf6 Qe2 Be7 O-O",
    "e4 a6? d4 b5 Nf3 Bb7 Bd3 e6 O-O c5 c3",

    // Queen's gambit declined
    "Nf3 d5 d4 Nf6 c4 e6 Nc3 Be7 Bf4 O-O e3 c5 dxc5 Bxc5 Qc2 Nc6 a3 Qa5 Rd1",
    "d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4 b6 Be2 Bb7 Bxf6 Bxf6 cxd5 exd5 b4 c6 O-O",
    "d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 Nbd7 Rc1 c6 Bd3 dxc4 Bxc4 Nd5 Bxe7 Qxe7 O-O Nxc3 Rxc3 e5",
    "d4 d5 c4 e6 Nc3 Nf6 cxd5 exd5 Bg5 c6 e3 Be7 Bd3 Nbd7 Qc2 O-O Nge2 Re8 O-O Nf8 f3",
    "d4 d5 c4 e6 Nc3 Be7 Nf3 Nf6 Bg5 h6 Bh4 O-O e3 Ne4 Bxe7 Qxe7 Rc1 c6",
    "d4 d5 c4 e6 Nc3 c5? cxd5 exd5 Nf3 Nc6 g3 Nf6 Bg2 Be7 O-O O-O Bg5 cxd4 Nxd4 h6 Be3",
    "d4 d5 c4 e6 Nf3 Nf6 Nc3 Bb4 Bg5 h6 Bxf6 Qxf6 e3 O-O Rc1 dxc4 Bxc4 c5",
    "d4 d5 c4 e6 cxd5 exd5 Nc3 c6 Bf4 Nf6 e3 Bf5 Nge2 Nbd7 Ng3 Be6",

    // Slav and semi-Slav defences
    "d4 d5 c4 c6 Nf3 Nf6 Nc3 dxc4 a4 Bf5 e3 e6 Bxc4 Bb4 O-O O-O Qe2 Nbd7 e4 Bg6",
    "d4 d5 c4 c6 Nf3 Nf6 Nc3 dxc4 a4 Bf5 Ne5 Nbd7 Nxc4 Qc7 g3 e5 dxe5 Nxe5 Bf4 Nfd7 Bg2",
    "d4 d5 c4 c6 Nf3 Nf6 Nc3 e6 e3 Nbd7 Bd3 dxc4 Bxc4 b5 Bd3 Bb7 O-O a6 e4 c5 d5",
    "d4 d5 c4 c6 Nf3 Nf6 Nc3 e6 Bg5 h6 Bxf6 Qxf6 e3 Nd7 Bd3 dxc4 Bxc4 g6 O-O Bg7",
    "d4 d5 c4 c6 Nc3 Nf6 e3 e6 Nf3 Nbd7 Qc2 Bd6 Bd3 O-O O-O dxc4 Bxc4",
    "d4 d5 c4 c6 Nf3 Nf6 e3 Bf5 Nc3 e6 Nh4 Bg6 Nxg6 hxg6 Bd3 Nbd7",
    "d4 d5 c4 c6 cxd5? cxd5 Nc3 Nf6 Bf4 Nc6 e3 Bf5 Nf3 e6 Bb5 Nd7",

    // Queen's gambit accepted and other replies
    "d4 d5 c4 dxc4 Nf3 Nf6 e3 e6 Bxc4 c5 O-O a6 Bb3 Nc6 Nc3 cxd4 exd4 Be7",
    "d4 d5 c4 dxc4 e4 e5 Nf3 exd4 Bxc4 Nc6 O-O Be6 Bxe6 fxe6 Qb3 Qd7",
    "d4 d5 c4 dxc4 e3 Nf6 Bxc4 e6 Nf3 c5",
    "d4 d5 c4 e5? dxe5 d4 Nf3 Nc6 a3 Nge7 b4 Ng6 Bb2",
    "d4 d5 c4 Nc6? Nf3 Bg4 cxd5 Bxf3 gxf3 Qxd5 e3 e5 Nc3 Bb4 Bd2",

    // Queen's pawn games
    "d4 d5 Nf3 Nf6 Bf4? c5 e3 Nc6 Nbd2 e6 c3 Bd6 Bg3 O-O Bd3 b6",
    "d4 d5 Nf3 Nf6 e3? e6 Bd3 c5 b3 Nc6 Bb2 Bd6 O-O O-O",
    "d4 d5 Bf4? Nf6 e3 c5 c3 Nc6 Nd2 Bf5 Ngf3 e6 Qb3 Qc8",
    "d4 d5 e4? dxe4 Nc3 Nf6 f3 exf3 Nxf3 Bg4 h3 Bxf3 Qxf3 c6",
    "d4 d5 e3? Nf6 Bd3 c5 c3 Nc6 f4 Bg4 Nf3 e6",
    "d4 d5 Nc3? Nf6 Bf4 e6 e3 Bd6",
    "d4 Nf6 Nc3? d5 Bg5 Nbd7 Nf3 h6 Bh4 e6 e3 c5",
    "d4 Nf6 Bg5? d5 Bxf6 exf6 e3 Bd6 c4 dxc4 Bxc4 O-O",
    "d4 Nf6 Bf4? d5 e3 e6 Nf3 c5 c3 Nc6 Nbd2 Bd6",
    "d4 Nf6 g3? g6 Bg2 Bg7 Nf3 O-O O-O d6 c4 Nbd7 Nc3 e5 e4 c6 h3 Qb6",
    "d4 Nf6 e3? e6 Bd3 c5 c3 d5 Nd2 Nc6 f4 Bd6 Ngf3 O-O O-O b6",
    "d4 Nf6 Nf3 e6 Bg5? h6 Bxf6 Qxf6 e4 d6 Nc3 Nd7 Qd2 a6",
    "d4 Nf6 Nf3 g6 Bf4? Bg7 e3 O-O Be2 d6 h3 c5 c3 Qb6",

    // Nimzo-Indian defence
    "d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Bd3 d5 Nf3 c5 O-O Nc6 a3 Bxc3 bxc3 dxc4 Bxc4 Qc7",
    "d4 Nf6 c4 e6 Nc3 Bb4 e3 c5 Ne2 cxd4 exd4 d5 a3 Be7 c5 O-O",
    "d4 Nf6 c4 e6 Nc3 Bb4 Qc2 O-O a3 Bxc3+ Qxc3 b6 Bg5 Bb7 f3 h6 Bh4 d5 e3 Nbd7",
    "d4 Nf6 c4 e6 Nc3 Bb4 Qc2 d5 cxd5 exd5 Bg5 h6 Bxf6 Qxf6 a3 Bxc3+ Qxc3 O-O",
    "d4 Nf6 c4 e6 Nc3 Bb4 Nf3 c5 g3 cxd4 Nxd4 O-O Bg2 d5 cxd5 Nxd5 Qb3",
    "d4 Nf6 c4 e6 Nc3 Bb4 f3? d5 a3 Bxc3+ bxc3 c5 cxd5 Nxd5 dxc5 Qa5",
    "d4 Nf6 c4 e6 Nc3 Bb4 Bg5? h6 Bh4 c5 d5 d6 e3 Bxc3+ bxc3 e5",

    // Queen's Indian, Bogo-Indian and Catalan
    "d4 Nf6 c4 e6 Nf3 b6 g3 Ba6 b3 Bb4+ Bd2 Be7 Bg2 c6 Bc3 d5 Ne5 Nfd7 Nxd7 Nxd7 Nd2 O-O O-O",
    "d4 Nf6 c4 e6 Nf3 b6 g3 Bb7 Bg2 Be7 O-O O-O Nc3 Ne4 Bd2 Bf6",
    "d4 Nf6 c4 e6 Nf3 b6 a3 Bb7 Nc3 d5 cxd5 Nxd5 Qc2 Nxc3 bxc3 Be7 e4 O-O",
    "d4 Nf6 c4 e6 Nf3 Bb4+ Bd2 Qe7 g3 Nc6 Nc3 Bxc3 Bxc3 Ne4 Rc1 O-O Bg2",
    "d4 Nf6 c4 e6 g3 d5 Bg2 Be7 Nf3 O-O O-O dxc4 Qc2 a6 a4 Bd7 Qxc4 Bc6 Bg5",
    "d4 Nf6 Nf3 e6 c4 d5 g3 dxc4 Bg2 a6 O-O Nc6 e3 Bd7 Qe2 b5",
    "d4 Nf6 Nf3 e6 g3 d5 Bg2 Be7 O-O O-O c4 dxc4 Qc2 a6 Qxc4 b5 Qc2 Bb7",

    // King's Indian defence
    "d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O Nc6 d5 Ne7 Ne1 Nd7 Be3 f5 f3 f4 Bf2 g5",
    "d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O Be3 c5 Nge2 Nc6 d5 Ne5 Ng3 e6 Be2 exd5 cxd5",
    "d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f4? O-O Nf3 c5 d5 e6 Be2 exd5 cxd5 Bg4",
    "d4 Nf6 c4 g6 Nc3 Bg7 e4 O-O Be2 d6 Bg5 Na6 Qd2 e5 d5",
    "d4 Nf6 Nf3 g6 c4 Bg7 g3 O-O Bg2 d6 O-O Nbd7 Nc3 e5 e4 c6 h3 Qb6",

    // Gruenfeld defence
    "d4 Nf6 c4 g6 Nc3 d5 cxd5 Nxd5 e4 Nxc3 bxc3 Bg7 Bc4 c5 Ne2 Nc6 Be3 O-O O-O",
    "d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7 Qb3 dxc4 Qxc4 O-O e4 a6 Be2 b5 Qb3 c5",
    "d4 Nf6 c4 g6 Nc3 d5 Bf4 Bg7 e3 c5 dxc5 Qa5 Rc1 dxc4 Bxc4 O-O Nf3 Qxc5",

    // Benoni, Benko and Budapest
    "d4 Nf6 c4 c5? d5 e6 Nc3 exd5 cxd5 d6 e4 g6 f4 Bg7 Bb5+ Nfd7 a4 O-O Nf3",
    "d4 Nf6 c4 c5? d5 b5 cxb5 a6 bxa6 g6 Nc3 Bxa6 e4 Bxf1 Kxf1 d6 Nf3 Bg7 g3 O-O Kg2",
    "d4 Nf6 c4 e5? dxe5 Ng4 Bf4 Nc6 Nf3 Bb4+ Nbd2 Qe7 e3 Ngxe5 Nxe5 Nxe5 Be2",
    "d4 c5? d5 e5 e4 d6 Nc3 Be7 Nf3",

    // Dutch defence and other answers to 1.d4
    "d4 f5? g3 Nf6 Bg2 g6 Nf3 Bg7 O-O O-O c4 d6 Nc3 Qe8 d5",
    "d4 f5? g3 Nf6 Bg2 e6 Nf3 d5 O-O Bd6 c4 c6 b3 Qe7 Bb2",
    "d4 e6? c4 Nf6 Nc3 Bb4",
    "d4 g6? e4 Bg7 c4 d6 Nc3 Nf6 Nf3",

    // Bird's opening
    "f4? d5 Nf3 g6 g3 Bg7 Bg2 Nf6 O-O O-O d3 c5 c3 Nc6",
    "f4? d5 Nf3 g6 e3 Bg7 Be2 Nf6 O-O O-O d3 c5 Qe1 Nc6",
    "f4? d5 e3 Nf6 Nf3 Bg4 Be2 Nbd7 O-O e6 b3 Bd6",
    "f4? Nf6 Nf3 d5 b3 Bg4 e3 Nbd7 Bb2 e6 Be2 Bd6",

    // Queen's fianchetto
    "b3? e5 Bb2 Nc6 e3 Nf6 Bb5 Bd6 Na3 Na5 Be2 a6 c4 O-O",
    "b3? d5 Bb2 Nf6 e3 Bf5 Nf3 e6 Be2 h6 O-O Be7",

    // Reti opening and king's Indian attack
    "Nf3? d5 b3 Nf6 Bb2 e6 e3 Be7 c4 O-O Be2 c5 O-O Nc6",
    "Nf3? Nf6 b3 g6 Bb2 Bg7 g3 O-O Bg2 d6 d4 c5 O-O",
    "Nf3 d5 g3 Nf6 Bg2 c6 O-O Bg4 d3 Nbd7 Nbd2 e5 e4 dxe4 dxe4 Bc5 h3 Bh5",
    "Nf3 d5 g3 Nf6 Bg2 e6 O-O Be7 c4 O-O d4 dxc4",
    "Nf3 d5 g3 g6 Bg2 Bg7 d4 Nf6 O-O O-O c4 c6 cxd5 cxd5 Nc3",
    "Nf3 d5 c4 e6 g3 Nf6 Bg2 Be7 O-O O-O b3 c5 Bb2 Nc6 cxd5 exd5 d4",
    "Nf3 d5 c4 c6 e3 Nf6 Nc3 e6 b3 Bd6 Bb2 O-O Qc2 e5 cxd5 cxd5 Nb5 Nc6",
    "Nf3 d5 c4 d4 e3 Nc6 exd4 Nxd4 Nxd4 Qxd4 Nc3 e5 d3 Ne7",
    "Nf3 c5 g3? Nc6 Bg2 g6 O-O Bg7 c3 Nf6 d4 cxd4 cxd4 d5 Nc3 O-O",
    "Nf3 Nf6 c4 e6 Nc3 d5 d4 c5 cxd5 Nxd5 e4 Nxc3 bxc3 cxd4 cxd4 Bb4+ Bd2 Bxd2+ Qxd2 O-O",
    "Nf3 Nf6 c4 g6 Nc3 Bg7 e4 d6 d4 O-O Be2 e5 O-O Nc6 d5 Ne7 b4 Nh5 Re1 f5",
    "Nf3 Nf6 c4 b6 g3 Bb7 Bg2 c5 O-O e6 Nc3 Be7 d4 cxd4 Qxd4 d6 Rd1 a6",
    "Nf3 Nf6 d4",
    "Nf3 Nf6 g3 g6 Bg2 Bg7 O-O O-O d3 d5 Nbd2 c5 e4 Nc6 c3 e5",
    "Nf3 c5 c4 Nc6 Nc3 g6 e3 Nf6 d4 cxd4 exd4 d5 cxd5 Nxd5 Qb3",
    "Nf3 c5 e4 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 g3? e5 Nde2 Be7 Bg2 b5",
    "Nf3 f5? d4 Nf6 g3 e6 Bg2 Be7 O-O O-O c4 d6 Nc3 Qe8 Re1",
    "Nf3 g6? e4 Bg7 d4 d6 Nc3 Nf6 Be2 O-O O-O Bg4 Be3 Nc6 Qd2 e5",

    // King's fianchetto
    "g3? g6 Bg2 Bg7 c4 Nf6 Nc3 O-O Nf3 d6? d4 Nbd7 O-O e5 e4",
    "g3? g6 Nf3 Bg7 Bg2 c5 O-O Nc6 c4 e6 Nc3 Nge7 d3 O-O Bd2 d5",
    "g3? d5 Bg2 Nf6 Nf3 c6 O-O Bf5 d3 e6 Nbd2 h6 Qe1 Be7 e4 Bh7",
    "g3? d5 Bg2 e5 d3 Nf6 Nf3 Nc6 O-O Be7 c4 O-O cxd5 Nxd5",
    "g3? d5 Nf3 c5 Bg2 Nc6 d4 Nf6 O-O e6 c4 dxc4",
    "g3? Nf6 Bg2 d5 d3 e5 Nf3 Bd6 O-O O-O Nbd2 c6 e4 Re8",
    "g3? Nf6 Bg2 d5 c4 c6 Nf3 Bg4 O-O e6 b3 Nbd7 Bb2 Bd6",
    "g3? e5 Bg2 d5 c4 c6 cxd5 cxd5 d4 e4 Nc3 Nc6",
    "g3? e5 c4 Nf6 Bg2 d5 cxd5 Nxd5 Nf3 Nc6 O-O Nb6 d3 Be7",

    // Queen's knight opening
    "Nc3? d5 e4 d4 Nce2 e5 Ng3 Be6 Nf3 f6 Bb5+ c6 Ba4 Na6",
    "Nc3? d5 d4 Nf6 Bg5 Nbd7 f3 c6 e4 dxe4 fxe4 e5",
    "Nc3? e5 Nf3 Nc6 d4 exd4 Nxd4 Nf6 Bg5 Bb4 Nxc6 bxc6",
    "Nc3? c5 Nf3 Nc6 e4 g6 d4 cxd4 Nxd4 Bg7 Be3 Nf6 Bc4 O-O Bb3",
    "Nc3? Nf6 e4 e5",

    // English opening with 1...e5
    "c4 e5 Nc3 Nf6 Nf3 Nc6 g3 d5 cxd5 Nxd5 Bg2 Nb6 O-O Be7 d3 O-O a3 Be6 b4 a5",
    "c4 e5 Nc3 Nf6 Nf3 Nc6 g3 Bb4 Bg2 O-O O-O e4 Ng5 Bxc3 bxc3 Re8 f3 exf3 Nxf3 d5",
    "c4 e5 Nc3 Nf6 Nf3 Nc6 e3 Bb4 Qc2 Bxc3 Qxc3 Qe7 a3 d5 d4",
    "c4 e5 Nc3 Nf6 g3 d5 cxd5 Nxd5 Bg2 Nb6 Nf3 Nc6 O-O Be7 a3 O-O b4 Be6",
    "c4 e5 Nc3 Nc6 g3 g6 Bg2 Bg7 d3 d6 Rb1 a5 e3 f5 Nge2 Nf6 O-O O-O",
    "c4 e5 g3 Nf6 Bg2 c6 d4 exd4 Qxd4 d5 Nf3 Be7 cxd5 cxd5 O-O Nc6 Qa4 O-O",

    // Symmetrical English
    "c4 c5 Nc3 Nc6 g3 g6 Bg2 Bg7 Nf3 e6 O-O Nge7 d3 O-O Bd2 d5 a3 b6",
    "c4 c5 Nf3 Nf6 Nc3 Nc6 g3 d5 cxd5 Nxd5 Bg2 Nc7 O-O e5 d3 Be7 Nd2 Bd7",
    "c4 c5 Nf3 Nf6 d4 cxd4 Nxd4 e6 Nc3 Nc6 g3 Qb6 Nb3 Ne5 e4 Bb4 Qe2",
    "c4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6 Nc3 e6 a3 Be7 e4 O-O",
    "c4 c5 g3 g6 Bg2 Bg7 Nc3 Nc6 Nf3 Nf6 O-O O-O d4 cxd4 Nxd4 Nxd4 Qxd4 d6 Qd3",

    // Other answers to 1.c4
    "c4 Nf6 Nc3 e6 e4 d5 e5 d4 exf6 dxc3 bxc3 Qxf6 d4 e5 Nf3",
    "c4 Nf6 Nc3 g6 e4 d6 d4 Bg7 Nf3 O-O h3 e5 d5 a5",
    "c4 Nf6 Nf3 e6 g3 d5 Bg2 Be7 O-O O-O d4 c6 Qc2 Nbd7 Nbd2 b6 e4",
    "c4 Nf6 g3 e6 Bg2 d5 Nf3 dxc4 Qa4+ Nbd7 Qxc4 a6 Qc2 c5",
    "c4 e6 Nc3 d5 d4 Nf6 cxd5 exd5 Bg5 Be7 e3 O-O Bd3 c6 Qc2 Nbd7 Nf3 Re8 O-O Nf8",
    "c4 c6 Nf3 d5 d4 Nf6 Qc2 dxc4 Qxc4 Bf5 g3 e6 Bg2 Nbd7 O-O Be7",
    "c4 c6 d4 d5 Nc3 Nf6 e3 e6 Nf3 Nbd7 Qc2 Bd6 Bd3 O-O O-O dxc4 Bxc4",
    "c4 g6? d4 Nf6 Nc3 d5 cxd5 Nxd5 e4 Nxc3 bxc3 Bg7 Nf3 c5 Rb1 O-O Be2",
    "c4 f5? Nf3 Nf6 g3 g6 Bg2 Bg7 O-O O-O d4 d6 Nc3 c6 d5",
    "c4 e6 Nf3 d5 g3 Nf6 Bg2 Be7 O-O O-O b3 c5 Bb2 Nc6 e3 b6",
};
// clang-format on

} // namespace

// The span only points at the array above and takes its length from it, so a new line needs no
// count to be updated. constinit has it set up at compile time, so code that runs before main
// already sees all the lines. When a long line is split over two string literals, the compiler
// joins them as they stand: the first part must end with a space and no comma may stand between
// them, or two moves would run together or the second part would be replayed as a line of its own.
constinit const std::span<const std::string_view> Book::bookLines = Lines;
