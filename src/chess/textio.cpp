/*
 * Turns positions and moves into text and back. The FEN readers each take their part off the front
 * of one shared string_view and write it into the Position, so they must run in the order of the
 * fields. The move writers build a text from the legal moves of the position. The reader goes the
 * other way: it turns a text into a MovePattern and keeps the legal moves that match, so a typed
 * move is never accepted without being legal. uciToMove is the exception and needs no position,
 * which is why it checks only the form.
 */
#include "chess/textio.h"

#include "chess/moveGenerator.h"
#include "util/strings.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace TextIO {

namespace {

/// By piece code. The capitals serve as the letters of the kinds too.
constexpr std::string_view FenLetters = " KQRBNPkqrbnp";

/// NO_PIECE for any other character.
PieceCode pieceOfLetter(char letter) {
    // The index in the table is the piece code itself: 'n' is found at 11, the code of the black
    // knight. A space is found at 0, ahead of all the pieces.
    const auto index = FenLetters.find(letter);
    return index == FenLetters.npos ? NO_PIECE : static_cast<PieceCode>(index);
}

bool isFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}

bool isRankDigit(char c) {
    return c >= '1' && c <= '8';
}

char fileLetter(Square square) {
    return static_cast<char>('a' + fileOf(square));
}

char rankDigit(Square square) {
    return static_cast<char>('1' + rankOf(square));
}

// FEN

struct CastleLetter {
    char letter;
    CastleRight right;
};

// Used in both directions. The order here is the order in which formatCastleRights writes the
// letters.
constexpr CastleLetter CastleLetters[] = {
    {'K', CASTLE_WHITE_SHORT}, {'Q', CASTLE_WHITE_LONG}, {'k', CASTLE_BLACK_SHORT}, {'q', CASTLE_BLACK_LONG}};

void skipSpaces(std::string_view& text) {
    // With nothing but spaces left the search gives npos; the minimum turns that into the whole
    // length, because removing more than the view holds is undefined.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
}

/// Takes everything up to the next space off the text, and the spaces after it.
std::string_view takeField(std::string_view& text) {
    // Without a space, find gives npos and substr takes all the rest. An exhausted text yields an
    // empty field, which is how the optional fields of a FEN come out when they are left out.
    const std::string_view field = text.substr(0, text.find(' '));
    text.remove_prefix(field.size());
    skipSpaces(text);
    return field;
}

/// Short and missing ranks are accepted; their squares stay empty.
void readBoard(std::string_view field, Position& pos) {
    // FEN starts with the eighth rank, so the rank counts down while the file counts up.
    int rank = 7;
    int file = 0;
    for (const char c : field) {
        if (c == '/') {
            // Seven slashes lead from rank 7 to rank 0; an eighth is one too many, even with
            // nothing after it.
            if (--rank < 0)
                throw ChessParseError("Too many rows");
            file = 0;
        } else if (c >= '1' && c <= '8') {
            // A run that is too long stops at 8, just past the h-file: "p8" gives 1 + 8 = 9, cut
            // to 8. That is accepted, but a piece after it is refused below.
            file = std::min(file + (c - '0'), 8);
        } else {
            const PieceCode piece = pieceOfLetter(c);
            if (piece == NO_PIECE)
                throw ChessParseError("Invalid piece");
            // Must come before the piece is put down: file 8 would make squareAt name the a-file
            // of the next rank up, or square 64 on the top rank.
            if (file > 7)
                throw ChessParseError("Too many columns");
            if (kindOf(piece) == Pawn && (rank == 0 || rank == 7))
                throw ChessParseError("Pawn on first/last rank");
            pos.putPiece(squareAt(file++, rank), piece);
        }
    }
}

/// Takes one character only, and any but "w" means Black.
void readSide(std::string_view& text, Position& pos) {
    if (text.empty())
        throw ChessParseError("Invalid side");
    pos.setWhiteToMove(text.front() == 'w');
    text.remove_prefix(1);
    skipSpaces(text);
}

void readCastleRights(std::string_view field, Position& pos) {
    // Rights are combined by OR, so a repeated letter changes nothing. An empty field or "-"
    // leaves them as they are.
    for (const char c : field) {
        const auto* known = std::ranges::find(CastleLetters, c, &CastleLetter::letter);
        if (known != std::end(CastleLetters))
            pos.setCastleRights(pos.castleRights() | known->right);
        else if (c != '-')
            throw ChessParseError("Invalid castling flags");
    }
}

/// A square that no pawn can just have stepped over reads as none: a capture there would remove a pawn that
/// does not exist, and undoing it would create one.
void readEnPassantSquare(std::string_view& text, Position& pos) {
    if (text.size() == 1 && text != "-")
        throw ChessParseError("Invalid en passant square");
    // The side to move must have been read already, since it decides which rank and which pawn are
    // looked for.
    const Square square = parseSquare(takeField(text));
    const Colour us = pos.sideToMove();
    // With White to move, e6 (44) needs to be empty with a black pawn on 44 - 8 = 36, e5. With
    // Black to move, the rank becomes the third, and e3 (20) needs a white pawn on 20 + 8 = 28,
    // e4. The test for NoSquare comes first because contains must not shift by -1.
    if (square != NoSquare && contains(relativeSquares(us, Rank6) & ~pos.occupied(), square) &&
        pos.board(square - pawnStep(us)) == pieceOf(!us, Pawn))
        pos.setEnPassantSquare(square);
}

int numberOr(std::string_view field, int fallback) {
    int number = 0;
    return stringToNumber(std::string(field), number) ? number : fallback;
}

void checkKings(const Position& pos) {
    if (pos.count(White, King) != 1)
        throw ChessParseError("White must have exactly one king");
    if (pos.count(Black, King) != 1)
        throw ChessParseError("Black must have exactly one king");
    // Asked last, so that it only ever sees a position with exactly one king on each side.
    if (MoveGenerator::canCaptureKing(pos))
        throw ChessParseError("King capture possible");
}

std::string formatRank(const Position& pos, int rank) {
    std::string text;
    for (int file = 0; file < 8; ++file) {
        const PieceCode piece = pos.board(squareAt(file, rank));
        if (piece == NO_PIECE) {
            // The last digit itself is the counter. It cannot pass '8', as a rank has eight files.
            // A lone white pawn on the e-file gives "1" to "4", then "4P", then "4P3".
            if (!text.empty() && isRankDigit(text.back()))
                ++text.back(); // the run of empty squares goes on
            else
                text += '1';
        } else if (piece >= WHITE_KING && piece <= BLACK_PAWN) {
            text += FenLetters[piece];
        } else {
            assert(false);
        }
    }
    return text;
}

std::string formatCastleRights(int rights) {
    std::string text;
    for (const auto& [letter, right] : CastleLetters)
        if (rights & right)
            text += letter;
    return text.empty() ? "-" : text;
}

// Writing moves

/// As much of the origin as tells the move from those of the same kind of piece to the same square.
std::string disambiguation(const Position& pos, const Move& move) {
    // Only legal moves count as rivals, so a pinned piece that cannot go there adds nothing to the
    // text. Knights on b1 and f3 that both reach d2 differ by file, giving "Nbd2". Rooks on a1 and
    // a5 that both reach a3 share the file, giving "R1a3". The full square is needed when one
    // rival shares the file and one, perhaps another, shares the rank.
    bool hasRival = false;
    bool rivalOnFile = false;
    bool rivalOnRank = false;
    for (const Move& other : MoveGenerator::legalMoves(pos))
        if (other.to == move.to && other.from != move.from && pos.board(other.from) == pos.board(move.from)) {
            hasRival = true;
            rivalOnFile |= fileOf(other.from) == fileOf(move.from);
            rivalOnRank |= rankOf(other.from) == rankOf(move.from);
        }
    if (!hasRival)
        return {};
    if (!rivalOnFile)
        return {fileLetter(move.from)};
    if (!rivalOnRank)
        return {rankDigit(move.from)};
    return squareText(move.from);
}

std::string moveWithoutCheckMark(const Position& pos, const Move& move, bool longForm) {
    // Squares on a rank grow towards the h-file, so a king that moves to a higher number castles
    // short. Both forms of notation write castling alike.
    if (pos.isCastling(move))
        return move.to > move.from ? "O-O" : "O-O-O";

    const PieceCode piece = pos.board(move.from);
    const bool captures = pos.isCapture(move) || pos.isEnPassant(move);
    std::string text = pieceLetter(piece);
    // The long form names the origin for every piece, as in "e2-e4". The short form gives a pawn's
    // file only when it captures, as in "exd5". A promotion follows without an equals sign: "e8Q".
    if (longForm)
        text += squareText(move.from);
    else if (kindOf(piece) != Pawn)
        text += disambiguation(pos, move);
    else if (captures)
        text += fileLetter(move.from);
    if (captures || longForm)
        text += captures ? 'x' : '-';
    return text + squareText(move.to) + pieceLetter(move.promotion);
}

// Takes the position by value because it plays the move on it. The check is asked for before the
// move is made; after it, a side in check without a legal move is mated. Stalemate returns early
// and gets no mark.
std::string checkMark(Position pos, const Move& move) {
    if (!MoveGenerator::isCheckingMove(pos, move))
        return {};
    pos.applyMove(move);
    return MoveGenerator::legalMoves(pos).empty() ? "#" : "+";
}

// Reading moves

/// What a text says about a move; whatever it leaves out matches anything.
struct MovePattern {
    std::optional<PieceKind> kind;
    std::optional<int> fromFile, fromRank, toFile, toRank;
    PieceKind promotion = NoKind; ///< the exception: a promotion must be named
    bool saysCapture = false;

    bool matches(const Position& pos, const Move& move) const {
        // An empty optional allows any value; a stated one must be equal.
        const auto allows = [](const auto& stated, auto actual) { return !stated || *stated == actual; };
        return allows(kind, kindOf(pos.board(move.from))) && allows(fromFile, fileOf(move.from)) &&
               allows(fromRank, rankOf(move.from)) && allows(toFile, fileOf(move.to)) &&
               allows(toRank, rankOf(move.to)) && promotion == kindOf(move.promotion);
    }
};

/// Either letter case will do, except that "b" is a file.
PieceKind kindInMoveText(char letter) {
    return letter == 'b' ? NoKind : kindOf(pieceOfLetter(letter));
}

MovePattern castlingPattern(Colour colour, Square whiteTarget) {
    // Castling is described as the king's own move, from the e-file to the g- or c-file on the
    // mover's back rank, so it is matched like any other move.
    const int backRank = rankOf(relativeSquare(colour, E1));
    return {King, fileOf(E1), backRank, fileOf(whiteTarget), backRank};
}

MovePattern readPattern(std::string_view text, Colour mover) {
    if (text == "O-O" || text == "0-0" || text == "o-o")
        return castlingPattern(mover, G1);
    if (text == "O-O-O" || text == "0-0-0" || text == "o-o-o")
        return castlingPattern(mover, C1);

    MovePattern pattern;
    if (!text.empty() && kindInMoveText(text.front()) != NoKind) {
        pattern.kind = kindInMoveText(text.front());
        text.remove_prefix(1);
    }
    bool pastOrigin = false;
    // The first file and rank go to the origin and the next ones to the target, unless '-' or 'x'
    // has already closed the origin. "Nbd2" reads b as the origin file, d as the target file and 2
    // as the origin rank, which the swap below puts right. Characters with no meaning here are
    // passed over.
    for (const char c : text) {
        if (isFileLetter(c))
            (pastOrigin || pattern.fromFile ? pattern.toFile : pattern.fromFile) = c - 'a';
        if (isRankDigit(c))
            (pastOrigin || pattern.fromRank ? pattern.toRank : pattern.fromRank) = c - '1';
        pastOrigin |= c == '-' || c == 'x';
        pattern.saysCapture |= c == 'x';
    }
    if (!text.empty())
        pattern.promotion = kindInMoveText(text.back());

    // A lone file or rank is the target's.
    if (!pattern.toFile)
        std::swap(pattern.toFile, pattern.fromFile);
    if (!pattern.toRank)
        std::swap(pattern.toRank, pattern.fromRank);
    // "e4" is a pawn move, but "g1f3" names its full origin, so the piece standing there settles
    // the kind.
    if (!pattern.kind && !(pattern.fromFile && pattern.fromRank))
        pattern.kind = Pawn;
    return pattern;
}

// Drawing

std::string drawSquare(const Position& pos, Square square) {
    const PieceCode piece = pos.board(square);
    if (piece == NO_PIECE)
        return isDarkSquare(square) ? ".." : "  ";
    return {colourOf(piece) == White ? ' ' : '*', FenLetters[kindOf(piece)]};
}

} // namespace

Position parseFen(std::string_view fen) {
    Position pos;
    // The order is that of the text, and also of need: the en-passant square depends on the board
    // and the side, and clearUselessEpSquare generates legal moves, which waits until the kings
    // have been checked.
    readBoard(takeField(fen), pos);
    readSide(fen, pos);
    readCastleRights(takeField(fen), pos);
    readEnPassantSquare(fen, pos);
    pos.setReversiblePlies(numberOr(takeField(fen), 0));
    pos.setFullmoveNumber(numberOr(takeField(fen), 1));
    checkKings(pos);
    clearUselessEpSquare(pos);
    return pos;
}

std::string formatFen(const Position& pos) {
    std::string board;
    for (int rank = 7; rank >= 0; --rank)
        board += formatRank(pos, rank) + (rank > 0 ? "/" : "");
    const Square enPassant = pos.enPassantSquare();
    return concat(board, pos.whiteToMove() ? " w " : " b ", formatCastleRights(pos.castleRights()), ' ',
                  enPassant == NoSquare ? "-" : squareText(enPassant), ' ',
                  numberToString(pos.reversiblePlies()), ' ', numberToString(pos.fullmoveNumber()));
}

void clearUselessEpSquare(Position& pos) {
    // After a white pawn's step from e2 to e4, e3 is dropped unless a black pawn can legally
    // capture there; a pawn that is pinned against it does not count.
    const auto isEnPassant = [&pos](const Move& move) { return pos.isEnPassant(move); };
    if (pos.enPassantSquare() != NoSquare &&
        std::ranges::none_of(MoveGenerator::legalMoves(pos), isEnPassant))
        pos.setEnPassantSquare(NoSquare);
}

std::string squareText(Square square) {
    // The square must be on the board. NoSquare would come out as "h0", so formatFen tests for it
    // first.
    return {fileLetter(square), rankDigit(square)};
}

Square parseSquare(std::string_view text) {
    if (text.size() < 2 || !isFileLetter(text[0]) || !isRankDigit(text[1]))
        return NoSquare;
    return squareAt(text[0] - 'a', text[1] - '1');
}

std::string pieceLetter(PieceCode piece) {
    const PieceKind kind = kindOf(piece);
    return kind == NoKind || kind == Pawn ? std::string() : std::string{FenLetters[kind]};
}

std::string moveToUci(const Move& move) {
    return squareText(move.from) + squareText(move.to) + lowerCased(pieceLetter(move.promotion));
}

Move uciToMove(std::string_view text) {
    if (text.size() != 4 && text.size() != 5)
        return NO_MOVE;
    Move move{parseSquare(text), parseSquare(text.substr(2))};
    if (move.from == NoSquare || move.to == NoSquare)
        return NO_MOVE;
    if (text.size() == 5) {
        // A fifth character is accepted only for a target on the first or last rank. A space there
        // means no promotion.
        if (!contains(Rank1 | Rank8, move.to) || std::string_view("qrbn ").find(text[4]) == text.npos)
            return NO_MOVE;
        // The text has no colour, so the target rank supplies it: "e7e8q" makes a white queen,
        // "e2e1q" a black one. Only the kind is taken from the letter.
        if (text[4] != ' ')
            move.promotion =
                pieceOf(contains(Rank8, move.to) ? White : Black, kindOf(pieceOfLetter(text[4])));
    }
    return move;
}

std::string moveToText(const Position& pos, const Move& move, bool longForm) {
    return moveWithoutCheckMark(pos, move, longForm) + checkMark(pos, move);
}

Move textToMove(const Position& pos, std::string_view text) {
    std::string bare(text);
    // Check marks and the equals sign carry nothing that the match needs: "e8=Q+" becomes "e8Q",
    // whose last letter is then the promotion.
    std::erase_if(bare, [](char c) { return c == '+' || c == '#' || c == '='; });
    if (bare == "--") // the null move
        return NO_MOVE;

    const MovePattern pattern = readPattern(bare, pos.sideToMove());
    MoveList candidates = MoveGenerator::legalMoves(pos);
    candidates.keepIf([&](const Move& move) { return pattern.matches(pos, move); });
    // The 'x' only settles a tie: "Rxd" may fit several rook moves to the d-file, and those that
    // capture are kept. A single match stands without this test.
    if (candidates.count > 1 && pattern.saysCapture)
        candidates.keepIf([&](const Move& move) { return pos.isCapture(move); });
    // No match and several matches give the same answer, so a caller cannot tell an illegal move
    // from an ambiguous one.
    return candidates.count == 1 ? candidates[0] : NO_MOVE;
}

std::string boardToText(const Position& pos) {
    constexpr std::string_view Border = "    +----+----+----+----+----+----+----+----+\n";
    std::string text(Border);
    for (int rank = 7; rank >= 0; --rank) {
        text += "    |";
        for (int file = 0; file < 8; ++file)
            text += concat(' ', drawSquare(pos, squareAt(file, rank)), " |");
        text += concat('\n', Border);
    }
    return text;
}

std::string bitsToText(SquareSet set) {
    std::string text;
    // Starts with a8 and ends with h1, as White sees the board. Bit 0, a1, is thus the first
    // character of the last line.
    for (int rank = 7; rank >= 0; --rank) {
        for (int file = 0; file < 8; ++file)
            text += contains(set, squareAt(file, rank)) ? '1' : '0';
        text += '\n';
    }
    return text;
}

} // namespace TextIO
