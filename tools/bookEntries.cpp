// Prints every move that the opening book offers, one per line: the FEN of the position, the move in
// coordinate and in algebraic text, the index of the first line that plays it there, and 1 when some line
// gets there with only such moves for Black as the book plays (0 otherwise). checkBook.py reads this to have
// a referee engine judge the book.
#include "book/book.h"
#include "chess/textio.h"
#include "util/strings.h"

#include <iostream>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Entry {
    std::string fen;
    std::string uci;
    std::string text;
    std::size_t firstLine;
    bool blackPlaysIt;
};

} // namespace

int main() {
    std::vector<Entry> entries;
    std::map<std::pair<U64, std::string>, std::size_t> indexOf;
    for (std::size_t lineIndex = 0; lineIndex < Book::bookLines.size(); ++lineIndex) {
        Position pos = TextIO::parseFen(TextIO::initialFen);
        bool blackPlaysIt = true;
        for (std::string text : splitWords(Book::bookLines[lineIndex])) {
            const bool marked = text.ends_with('?');
            if (marked)
                text.pop_back();
            const Move move = TextIO::textToMove(pos, text);
            if (move.isNone()) {
                std::cerr << "Line " << lineIndex << ": cannot read " << text << '\n';
                return 1;
            }
            if (!marked) {
                const std::string uci = TextIO::moveToUci(move);
                const auto [place, isNew] = indexOf.try_emplace({pos.zobristKey(), uci}, entries.size());
                if (isNew)
                    entries.push_back({TextIO::formatFen(pos), uci, text, lineIndex, blackPlaysIt});
                else
                    entries[place->second].blackPlaysIt |= blackPlaysIt;
            }
            blackPlaysIt = blackPlaysIt && !(marked && !pos.whiteToMove());
            pos.applyMove(move);
        }
    }
    for (const Entry& entry : entries)
        std::cout << entry.fen << '\t' << entry.uci << '\t' << entry.text << '\t' << entry.firstLine << '\t'
                  << entry.blackPlaysIt << '\n';
}
