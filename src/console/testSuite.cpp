#include "console/testSuite.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "util/output.h"
#include "util/strings.h"

#include <iomanip>
#include <string_view>

namespace {

struct TestPosition {
    std::string fen;
    std::string bestMoves; ///< as the file has them
};

/// Stands between the FEN and the solving moves.
constexpr std::string_view BestMoveMark = " bm ";

/// False when the line lacks " bm " or the ";" after it.
bool splitLine(const std::string& line, TestPosition& test) {
    const std::size_t bm = line.find(BestMoveMark);
    if (bm == std::string::npos)
        return false;
    const std::size_t end = line.find(';', bm);
    if (end == std::string::npos)
        return false;
    test.fen = line.substr(0, bm);
    const std::size_t movesStart = bm + BestMoveMark.size();
    test.bestMoves = line.substr(movesStart, end - movesStart);
    return true;
}

/// Whether `found` is one of the solving moves. Every one of them up to the match must be legal.
bool isSolved(const Position& pos, const std::string& bestMoves, const Move& found) {
    for (const std::string& text : splitWords(bestMoves)) {
        const Move move = TextIO::textToMove(pos, text);
        if (move.isNone())
            throw ChessParseError("Invalid move " + text);
        if (move == found)
            return true;
    }
    return false;
}

} // namespace

void TestSuite::run(std::istream& file, const Analyser& analyse, std::ostream& out) {
    int lineNo = 0;
    int solved = 0;
    int tried = 0;
    try {
        file.exceptions(std::ios::badbit);
        // getline fails only when it reads nothing, so a last line without its line end still counts.
        for (std::string line; std::getline(file, line);) {
            ++lineNo;
            if (line.starts_with('#'))
                continue;
            TestPosition test;
            if (!splitLine(line, test)) {
                writeLine(out, concat("Parse error, line:", lineNo));
                return;
            }
            Position pos = TextIO::parseFen(test.fen);
            // The search has no move to give, and the empty move must not reach the record or the output.
            if (MoveGenerator::legalMoves(pos).empty())
                throw ChessParseError("No legal move");

            const AnalysisResult result = analyse(pos);
            const bool isHit = isSolved(pos, test.bestMoves, result.best);
            solved += isHit;
            ++tried;
            writeLine(out, concat(std::setw(3), lineNo, ' ', std::setw(6),
                                  TextIO::moveToText(pos, result.best, false), ' ', std::setw(6),
                                  result.best.score, ' ', isHit, ' ', std::setw(3), solved, '/', std::setw(3),
                                  tried, ' ', test.bestMoves, " : ", result.text));
        }
    } catch (const ChessParseError& error) {
        writeLine(out, concat("Parse error, line ", lineNo, ": ", error.what()));
    } catch (const std::ios_base::failure& error) {
        writeLine(out, concat("IO error: ", error.what()));
    }
}
