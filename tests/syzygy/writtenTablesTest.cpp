// Finding, loading and probing tables that the test writes: king and queen against king, with made-up
// values, whole, damaged and cut short.

#include "syzygy/syzygy.h"

#include "chess/textio.h"
#include "support/scratchDirectory.h"
#include "syzygy/probing.h"
#include "syzygy/tableWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <random>
#include <set>
#include <thread>

namespace {

using namespace TableWriter;

// The first side of the name is White here. Stored values are the win/draw/loss value plus 2.
const std::string WhiteToMove = "8/8/8/4k3/8/8/3QK3/8 w - - 0 1";
const std::string BlackToMove = "8/8/8/4k3/8/8/3QK3/8 b - - 0 1";
const std::string QueenHangs = "8/8/8/8/8/4k3/3Q4/K7 b - - 0 1";

/// Side 0 wins everywhere, side 1 loses everywhere.
std::string wdlFile() {
    const std::vector<U8> wins(KQvKPositions, 4);
    return pawnlessFile(WdlMagic, 1, KQvKPieces, {compressedPart(wins, 6, 8), singleValuePart(0)});
}

/// The same for king and rook: the file's code for a rook is 4, for a queen 5.
std::string rookWdlFile() {
    const std::vector<U8> wins(KQvKPositions, 4);
    return pawnlessFile(WdlMagic, 1, {0x66, 0x44, 0xee}, {compressedPart(wins, 7, 7), singleValuePart(0)});
}

/// White to move only: each position 3 before the value map, if there is one.
std::string dtzFile(U8 flags, const std::string& valueMaps = "") {
    const std::vector<U8> three(KQvKPositions, 3);
    return pawnlessFile(DtzMagic, 0, {0x6, 0x5, 0xe}, {compressedPart(three, 6, 8, flags)}, valueMaps);
}

/// Captures standard output while it lives.
struct Output {
    Output() { testing::internal::CaptureStdout(); }
    std::string text() { return testing::internal::GetCapturedStdout(); }
};

std::string initTables(const std::string& paths) {
    Output output;
    Syzygy::initTables(paths);
    return output.text();
}

/// A file that is mapped cannot be replaced on every system, so the tables are released first.
void replace(const ScratchDirectory& directory, const std::string& name, const std::string& bytes) {
    Syzygy::initTables("");
    directory.write(name, bytes);
}

class WrittenTables : public testing::Test {
protected:
    void TearDown() override { Syzygy::initTables(""); }
    ScratchDirectory directory;
};

TEST_F(WrittenTables, ValuesAndDistancesComeFromTheFiles) {
    directory.write("KQvK.rtbw", wdlFile());
    EXPECT_EQ(initTables(directory.path()), "info string Found 1 syzygy tablebases\n");
    EXPECT_EQ(Syzygy::maxPieces, 3);

    EXPECT_EQ(wdlOf(WhiteToMove), Syzygy::Win);
    EXPECT_EQ(wdlOf(BlackToMove), Syzygy::Loss);
    EXPECT_EQ(wdlOf(QueenHangs), Syzygy::Draw);
    // The same material with the colours exchanged is found under the other key.
    EXPECT_EQ(wdlOf("8/8/8/4K3/8/8/3qk3/8 b - - 0 1"), Syzygy::Win);
    EXPECT_EQ(wdlOf("8/8/8/8/8/8/8/k1K5 w - - 0 1"), Syzygy::Draw); // kings only: no table at all
    EXPECT_EQ(dtzOf(WhiteToMove), std::nullopt);                    // no distance file: silent

    const struct {
        const char* what;
        std::string file;
        int whiteToMove, blackToMove;
    } distances[] = {
        {"in whole moves", dtzFile(0), 1 + 2 * 3, -(1 + 2 * 3) - 1},
        {"in plies", dtzFile(4), 1 + 3, -(1 + 3) - 1},
        // The map for wins, then those for losses, spoilt wins and saved losses.
        {"through a value map",
         dtzFile(2 | 4, Bytes().u8(4).u8(9).u8(10).u8(11).u8(12).u8(1).u8(0).u8(1).u8(0).u8(1).u8(0).text),
         1 + 12, -(1 + 12) - 1},
    };
    for (const auto& distance : distances) {
        replace(directory, "KQvK.rtbz", distance.file);
        initTables(directory.path());
        EXPECT_EQ(dtzOf(WhiteToMove), distance.whiteToMove) << distance.what;
        // The file has no positions with Black to move, so the distance comes from White's replies.
        EXPECT_EQ(dtzOf(BlackToMove), distance.blackToMove) << distance.what;
        EXPECT_EQ(dtzOf(QueenHangs), 0) << distance.what;
    }
}

std::vector<std::string> someKQvKPositions() {
    std::vector<std::string> fens;
    std::mt19937 random(5);
    while (fens.size() < 60) {
        const Square squares[3] = {Square(random() % 64), Square(random() % 64), Square(random() % 64)};
        Position pos;
        if (squares[0] == squares[1] || squares[0] == squares[2] || squares[1] == squares[2])
            continue;
        pos.putPiece(squares[0], WHITE_KING);
        pos.putPiece(squares[1], WHITE_QUEEN);
        pos.putPiece(squares[2], BLACK_KING);
        pos.setWhiteToMove(fens.size() % 2 == 0);
        const std::string fen = TextIO::formatFen(pos);
        try {
            TextIO::parseFen(fen); // refuses a side to move that could take the king
            fens.push_back(fen);
        } catch (const ChessParseError&) {
        }
    }
    return fens;
}

/// Damage that the loading check cannot see may give any value, but every lookup must come back with one that
/// can be. The first position that breaks this, or nothing.
std::string firstFault(const std::vector<std::string>& fens, bool expectFailure) {
    for (const std::string& fen : fens) {
        const std::optional<int> wdl = wdlOf(fen);
        const std::optional<int> dtz = dtzOf(fen);
        const bool fault = expectFailure
                               ? wdl || dtz
                               : (wdl && std::abs(*wdl) > Syzygy::Win) || (dtz && std::abs(*dtz) > 1100);
        if (fault)
            return fen;
    }
    return "";
}

TEST_F(WrittenTables, DamagedFilesNeverCrashOrHang) {
    std::mt19937 random(11);
    std::vector<U8> mixed(KQvKPositions);
    for (U8& value : mixed)
        value = static_cast<U8>(random() % 5);
    const std::string sound =
        pawnlessFile(WdlMagic, 1, KQvKPieces, {compressedPart(mixed, 5, 6), compressedPart(mixed, 7, 9)});
    const std::string soundDtz = pawnlessFile(DtzMagic, 0, {0x6, 0x5, 0xe}, {compressedPart(mixed, 4, 4, 4)});
    const std::vector<std::string> fens = someKQvKPositions();

    // Every cut loses data that a probe may need.
    std::vector<std::size_t> cuts;
    for (std::size_t size = 1; size < sound.size(); size += size < 160 ? 1 : 211)
        cuts.push_back(size);
    cuts.push_back(sound.size() - 1);
    for (const std::size_t size : cuts) {
        replace(directory, "KQvK.rtbw", sound.substr(0, size));
        initTables(directory.path());
        Output output;
        const std::string fault = firstFault(fens, true);
        ASSERT_EQ(output.text(), "Corrupted table\n") << "cut to " << size;
        ASSERT_EQ(fault, "") << "cut to " << size;
    }

    // Any one byte changed; in the header each of them, further on a sample.
    replace(directory, "KQvK.rtbw", sound);
    replace(directory, "KQvK.rtbz", soundDtz);
    initTables(directory.path());
    ASSERT_EQ(firstFault(fens, false), "");
    for (const bool inDistanceFile : {false, true}) {
        const std::string& original = inDistanceFile ? soundDtz : sound;
        for (std::size_t at = 0; at < original.size(); at += at < 160 ? 1 : 1 + random() % 400) {
            std::string damaged = original;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << random() % 8));
            replace(directory, inDistanceFile ? "KQvK.rtbz" : "KQvK.rtbw", damaged);
            initTables(directory.path());
            Output output;
            const std::string fault = firstFault(fens, false);
            output.text();
            ASSERT_EQ(fault, "") << "byte " << at << " changed";
        }
        replace(directory, inDistanceFile ? "KQvK.rtbz" : "KQvK.rtbw", original);
    }
}

TEST_F(WrittenTables, EmptyFilesAreNoTables) {
#ifdef _WIN32
    // Windows maps no empty file, so the table is not found.
    const std::string emptyFileFailure = "CreateFileMapping() failed\n";
    const std::string notFound = "Could not find KQvK.rtbw\n";
#else
    const std::string emptyFileFailure = "Corrupted table\n";
    const std::string notFound;
#endif
    directory.write("KQvK.rtbw", "");
    initTables(directory.path());
    {
        Output output;
        EXPECT_EQ(wdlOf(WhiteToMove), std::nullopt);
        EXPECT_EQ(output.text(), emptyFileFailure + notFound);
    }

    replace(directory, "KQvK.rtbw", wdlFile());
    directory.write("KQvK.rtbz", "");
    initTables(directory.path());
    Output output;
    EXPECT_EQ(wdlOf(WhiteToMove), Syzygy::Win);
    EXPECT_EQ(dtzOf(WhiteToMove), std::nullopt);
    EXPECT_EQ(output.text(), emptyFileFailure);
}

TEST_F(WrittenTables, FailedLoadIsReportedOnce) {
    directory.write("KQvK.rtbw", wdlFile());
    initTables(directory.path());
    directory.remove("KQvK.rtbw");
    {
        Output output;
        EXPECT_EQ(wdlOf(WhiteToMove), std::nullopt);
        EXPECT_EQ(output.text(), "Could not find KQvK.rtbw\n");
    }
    {
        // Through the same key: silent. Through the other colour's key: tried once more.
        Output output;
        EXPECT_EQ(wdlOf(BlackToMove), std::nullopt);
        EXPECT_EQ(output.text(), "");
    }
    directory.write("KQvK.rtbw", "not a table");
    {
        Output output;
        EXPECT_EQ(wdlOf("8/8/8/4K3/8/8/3qk3/8 b - - 0 1"), std::nullopt);
        EXPECT_EQ(output.text(), "Corrupted table\n");
    }
}

TEST_F(WrittenTables, DistanceFileThatFailedIsTriedAgain) {
    const std::string swappedColours = "8/8/8/4K3/8/8/3qk3/8 b - - 0 1";
    directory.write("KQvK.rtbw", wdlFile());
    initTables(directory.path());
    EXPECT_EQ(dtzOf(WhiteToMove), std::nullopt);
    directory.write("KQvK.rtbz", "damaged");
    {
        Output output;
        EXPECT_EQ(dtzOf(WhiteToMove), std::nullopt);
        EXPECT_EQ(dtzOf(swappedColours), std::nullopt);
        EXPECT_EQ(output.text(), "Corrupted table\nCorrupted table\n");
    }
    directory.write("KQvK.rtbz", dtzFile(4));
    EXPECT_EQ(dtzOf(swappedColours), 4);
    EXPECT_EQ(dtzOf(WhiteToMove), 4);
}

TEST_F(WrittenTables, WinThatNoMoveKeepsHasNoDistance) {
    // The files contradict each other: White wins everywhere, yet every reply leaves Black a draw, and the
    // distance file holds only Black to move. No move shows how far the win is, so there is no answer.
    const std::vector<U8> wins(KQvKPositions, 4);
    const std::string drawsForBlack =
        pawnlessFile(WdlMagic, 1, KQvKPieces, {compressedPart(wins, 6, 8), singleValuePart(2)});
    directory.write("KQvK.rtbw", drawsForBlack);
    directory.write("KQvK.rtbz", dtzFile(1));
    initTables(directory.path());
    EXPECT_EQ(wdlOf(WhiteToMove), Syzygy::Win);
    EXPECT_EQ(dtzOf(WhiteToMove), std::nullopt);
}

TEST_F(WrittenTables, EightThreadsLoadEachTableOnce) {
    directory.write("KQvK.rtbw", wdlFile());
    directory.write("KQvK.rtbz", dtzFile(4));
    directory.write("KRvK.rtbw", rookWdlFile());
    initTables(directory.path());

    const struct {
        std::string fen;
        std::optional<int> wdl, dtz;
    } rows[] = {
        {WhiteToMove, Syzygy::Win, 4},
        {BlackToMove, Syzygy::Loss, -5},
        {QueenHangs, Syzygy::Draw, 0},
        {"8/8/8/4k3/8/8/3RK3/8 w - - 0 1", Syzygy::Win, std::nullopt},
        {"8/8/8/4k3/8/8/3RK3/8 b - - 0 1", Syzygy::Loss, std::nullopt},
    };
    constexpr int Threads = 8;
    std::latch start(Threads);
    std::vector<std::jthread> threads;
    threads.reserve(Threads);
    Output output;
    for (int number = 0; number < Threads; ++number) {
        threads.emplace_back([&, number] {
            start.arrive_and_wait();
            for (int round = 0; round < 20; ++round) {
                const auto& row = rows[(number + round) % std::size(rows)];
                EXPECT_EQ(wdlOf(row.fen), row.wdl) << row.fen;
                EXPECT_EQ(dtzOf(row.fen), row.dtz) << row.fen;
            }
        });
    }
    threads.clear();
    EXPECT_EQ(output.text(), "");
}

/// The names that the tables can have, built by the rules of the name patterns, one pattern at a time.
std::set<std::string> allTableNames(int mostMen) {
    constexpr std::string_view L = "QRBNP";
    std::set<std::string> names;
    const auto add = [&](std::initializer_list<std::string_view> sides) {
        names.insert(std::string(*sides.begin()) + "v" + std::string(*(sides.begin() + 1)));
    };
    const auto s = [&](auto... i) { return (std::string("K") + ... + L[i]); };
    for (int i = 0; i < 5; ++i) {
        add({s(i), "K"});
        for (int j = i; j < 5; ++j) {
            add({s(i), s(j)});
            add({s(i, j), "K"});
            for (int k = 0; k < 5; ++k)
                add({s(i, j), s(k)});
            for (int k = j; k < 5; ++k) {
                add({s(i, j, k), "K"});
                if (mostMen < 6)
                    continue;
                for (int l = 0; l < 5; ++l)
                    add({s(i, j, k), s(l)});
                for (int l = k; l < 5; ++l)
                    add({s(i, j, k, l), "K"});
            }
            for (int k = i; k < 5 && mostMen >= 6; ++k)
                for (int l = k == i ? j : k; l < 5; ++l)
                    add({s(i, j), s(k, l)});
        }
    }
    return names;
}

TEST_F(WrittenTables, EveryNameIsLookedFor) {
    const int mostMen = sizeof(void*) >= 8 ? 6 : 5;
    const std::set<std::string> names = allTableNames(mostMen);
    ASSERT_EQ(names.size(), mostMen == 6 ? 510u : 145u);
    for (const std::string& name : names)
        directory.write(name + ".rtbw", "");
    // Names of the other colour first, and the distances, are never looked for.
    directory.write("KvKQ.rtbw", "");
    directory.write("KRvKQ.rtbw", "");
    directory.write("KQQQQQvK.rtbw", "");
    EXPECT_EQ(initTables(directory.path()),
              "info string Found " + std::to_string(names.size()) + " syzygy tablebases\n");
    EXPECT_EQ(Syzygy::maxPieces, mostMen);

    const ScratchDirectory others;
    others.write("KvKQ.rtbw", "");
    others.write("KQvK.rtbz", "");
    EXPECT_EQ(initTables(others.path()), "info string Found 0 syzygy tablebases\n");
    EXPECT_EQ(Syzygy::maxPieces, 0);
}

TEST_F(WrittenTables, DirectoriesAreSearchedInTheirOrder) {
    const ScratchDirectory drawn, missing;
    drawn.write("KQvK.rtbw", pawnlessFile(WdlMagic, 1, KQvKPieces, {singleValuePart(2), singleValuePart(2)}));
    directory.write("KQvK.rtbw", wdlFile());

    initTables(missing.path() + ";;" + drawn.path() + ";" + directory.path());
    EXPECT_EQ(wdlOf(WhiteToMove), Syzygy::Draw);
    initTables(directory.path() + ";" + drawn.path());
    EXPECT_EQ(wdlOf(WhiteToMove), Syzygy::Win);
    Syzygy::initTables(""); // before the directories go
}

/// How many of the process's mappings are of files in the directory; nothing where the system does not say.
std::optional<int> mappingsUnder(const std::string& directory) {
#ifdef _WIN32
    // Under an emulator the file may exist, but it lists the emulator's own names.
    return std::nullopt;
#endif
    std::ifstream maps("/proc/self/maps");
    if (!maps)
        return std::nullopt;
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        count += line.find(directory + "/") != std::string::npos;
    return count;
}

/// Nothing of an earlier set of tables lingers: no table, no loaded file, no dropped key, no directory.
TEST_F(WrittenTables, EveryChangeOfPathStartsAfresh) {
    const ScratchDirectory drawn, damaged, empty;
    drawn.write("KQvK.rtbw", pawnlessFile(WdlMagic, 1, KQvKPieces, {singleValuePart(2), singleValuePart(2)}));
    damaged.write("KQvK.rtbw", "damaged");
    directory.write("KQvK.rtbw", wdlFile());
    directory.write("KQvK.rtbz", dtzFile(4));

    const struct {
        std::string path;
        std::optional<int> wdl, dtz;
    } settings[] = {
        {directory.path(), Syzygy::Win, 4},
        {drawn.path(), Syzygy::Draw, 0},
        {damaged.path(), {}, {}},
        {directory.path(), Syzygy::Win, 4},
        {"", {}, {}},
        {empty.path(), {}, {}},
        {drawn.path(), Syzygy::Draw, 0},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& setting : settings) {
            initTables(setting.path);
            Output output;
            const std::optional<int> wdl = wdlOf(WhiteToMove);
            const std::optional<int> dtz = dtzOf(WhiteToMove);
            output.text();
            EXPECT_EQ(wdl, setting.wdl) << setting.path;
            EXPECT_EQ(dtz, setting.dtz) << setting.path;
            EXPECT_EQ(Syzygy::maxPieces, setting.wdl ? 3 : setting.path == damaged.path() ? 3 : 0);
            // Only the files of the current directory are mapped: both of them while they serve.
            if (const auto mapped = mappingsUnder(directory.path())) {
                EXPECT_EQ(*mapped, setting.path == directory.path() ? 2 : 0) << setting.path;
            }
            if (const auto mapped = mappingsUnder(drawn.path())) {
                EXPECT_EQ(*mapped, setting.path == drawn.path() ? 1 : 0) << setting.path;
            }
        }
    }
    Syzygy::initTables(""); // before the directories go
}

} // namespace
