// Fits the open entries of the piece-square tables to the results of games, and prints
// src/params/pieceSquareValues.h with the fitted values. Reads lines "FEN;White's points" from the files
// named, keeps the quiet positions and minimises the cross-entropy between each game's result and the
// logistic function of the real evaluation. docs/fitting.md tells how to make the file again.
#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "eval/evaluate.h"
#include "params/evalTables.h"
#include "params/pieceSquareTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The settings, each with a command-line option of the same name.
struct Settings {
    /// Pulls an entry towards its neighbours with this weight, in units of one position's cross-entropy.
    double smoothing = 2e-3;
    /// An entry that fewer positions than this read is rare: the pull on it is at least half its full weight.
    double rare = 20000;
    /// Pulls every entry towards the value that it had before the fit, with this weight in the same units.
    /// Positions of one game share its result, so they carry less evidence than their number suggests.
    double anchor = 0.05;
    /// The largest change of any entry in one round of linearisation, in centipawns.
    double step = 24;
    int rounds = 6;
    /// Gradient steps on the linear model in each round.
    int iterations = 400;
    /// Lets the fit move the mean of a table too, which changes what the piece is worth.
    bool freeMeans = false;
};

// The tables and what of them may change

/// One table as the fit sees it. Given entries hold values set by hand that shape the table; the fit keeps
/// them, and every entry that shares a parameter with one, as they are.
struct FitTable {
    const char* name;
    ParamTable<64>& table;
    std::array<bool, 64> given{};
    /// Open entries stay at or below this; the pawns' seventh rank must keep the largest middle-game values.
    int ceiling;
};

std::array<bool, 64> entriesOf(std::initializer_list<int> rows, std::initializer_list<int> singles = {}) {
    std::array<bool, 64> given{};
    for (const int row : rows)
        for (int column = 0; column < 8; column++)
            given[8 * row + column] = true;
    for (const int entry : singles)
        given[entry] = true;
    return given;
}

std::vector<FitTable> makeFitTables() {
    const int noCeiling = 1000;
    return {
        {"KingTableMG", KingTableMG, entriesOf({7}), noCeiling},
        {"KingTableEG", KingTableEG, entriesOf({2}, {0, 7}), noCeiling},
        // Row 1 holds 74 and more on every file but g, so the rows below stay under 74.
        {"PawnTableMG", PawnTableMG, entriesOf({1}), 73},
        {"PawnTableEG", PawnTableEG, entriesOf({1, 2}), noCeiling},
        {"KnightTableMG", KnightTableMG, entriesOf({}, {0, 7}), noCeiling},
        {"KnightTableEG", KnightTableEG, entriesOf({}), noCeiling},
        {"BishopTableMG", BishopTableMG, entriesOf({}), noCeiling},
        {"BishopTableEG", BishopTableEG, entriesOf({0, 3}), noCeiling},
        {"QueenTableMG", QueenTableMG, entriesOf({}), noCeiling},
        {"QueenTableEG", QueenTableEG, entriesOf({}), noCeiling},
        {"RookTable", RookTable, entriesOf({}), noCeiling},
    };
}

/// Where an entry's value comes from: an open parameter of the fit (with a sign), or nowhere (it stays).
struct EntrySource {
    int parameter = -1;
    int sign = 0;
};

/// The open parameters of all tables, numbered from 0, and the way back to their entries.
class OpenParameters {
public:
    explicit OpenParameters(std::vector<FitTable>& fitTables) : tables(fitTables) {
        sources.resize(tables.size());
        for (std::size_t t = 0; t < tables.size(); t++) {
            const ParamTable<64>& table = tables[t].table;
            std::array<bool, 65> closed{}; // by the table's parameter number
            for (int e = 0; e < 64; e++)
                if (tables[t].given[e])
                    closed[std::abs(table.parNo[e])] = true;
            std::array<int, 65> openIndex;
            openIndex.fill(-1);
            for (int e = 0; e < 64; e++) {
                const int number = std::abs(table.parNo[e]);
                if (number == 0 || closed[number])
                    continue;
                if (openIndex[number] < 0) {
                    openIndex[number] = count();
                    owner.push_back({static_cast<int>(t), e});
                }
                sources[t][e] = {openIndex[number], table.parNo[e] > 0 ? 1 : -1};
            }
        }
    }

    int count() const { return static_cast<int>(owner.size()); }
    const EntrySource& source(int table, int entry) const { return sources[table][entry]; }

    /// The parameters as the tables hold them now.
    std::vector<double> read() const {
        std::vector<double> values(count());
        for (int j = 0; j < count(); j++)
            values[j] = tables[owner[j].table].table.table[owner[j].entry] * sign(j);
        return values;
    }

    /// Rounds the parameters into the tables, whose mirrored copies follow.
    void write(std::span<const double> values) const {
        for (std::size_t t = 0; t < tables.size(); t++) {
            ParamTable<64>& table = tables[t].table;
            for (int e = 0; e < 64; e++)
                if (const EntrySource& from = sources[t][e]; from.parameter >= 0)
                    table.table[e] = from.sign * static_cast<int>(std::lround(values[from.parameter]));
            table.notifyAll();
        }
    }

    /// The range that keeps every entry of a parameter within its table's bounds and ceiling.
    std::pair<double, double> range(int j) const {
        const FitTable& fit = tables[owner[j].table];
        const double high = std::min(fit.table.highest, fit.ceiling);
        return sign(j) > 0 ? std::pair{double(fit.table.lowest), high}
                           : std::pair{-high, double(-fit.table.lowest)};
    }

private:
    struct Place {
        int table;
        int entry;
    };

    int sign(int j) const { return sources[owner[j].table][owner[j].entry].sign; }

    std::vector<FitTable>& tables;
    std::vector<std::array<EntrySource, 64>> sources;
    /// The first entry of each open parameter.
    std::vector<Place> owner;
};

/// The tables that a piece code reads: middle game and end game, or the rook's one table for both.
std::vector<int> tablesOf(PieceCode piece) {
    switch (kindOf(piece)) {
    case King: return {0, 1};
    case Pawn: return {2, 3};
    case Knight: return {4, 5};
    case Bishop: return {6, 7};
    case Queen: return {8, 9};
    case Rook: return {10};
    default: return {};
    }
}

/// The entry that a piece on a square reads: Black's pieces read their square, White's the rank-mirrored one.
int entryOf(PieceCode piece, Square square) {
    return colourOf(piece) == Black ? square : square ^ 56;
}

// The positions

struct Sample {
    Position pos;
    double result; ///< White's points: 0, 0.5 or 1
    bool validation;
};

/// A position is quiet when the side to move is not in check, cannot promote, and has no capture that wins
/// material at once: none that takes a man worth more than the capturing one, and none that takes a man its
/// side does not defend (looking through the capturing man). Then the evaluation should be close to what a
/// search would find.
bool isQuiet(const Position& pos) {
    if (MoveGenerator::kingInCheck(pos))
        return false;
    const MoveList moves = MoveGenerator::legalMoves(pos);
    const Colour them = !pos.sideToMove();
    for (int i = 0; i < moves.count; i++) {
        const Move& move = moves.moves[i];
        if (move.promotion != NO_PIECE)
            return false;
        const PieceCode mover = pos.board(move.from);
        PieceCode victim = pos.board(move.to);
        if (victim == NO_PIECE && kindOf(mover) == Pawn && move.to == pos.enPassantSquare())
            victim = pieceOf(them, Pawn);
        if (victim == NO_PIECE)
            continue;
        if (pieceWorth[victim] > pieceWorth[mover])
            return false;
        const SquareSet afterTaking = pos.occupied() ^ squareBit(move.from);
        if (!MoveGenerator::attackersOf(pos, move.to, them, afterTaking))
            return false;
    }
    return true;
}

struct Census {
    long lines = 0;
    long unreadable = 0;
    long quiet = 0;
};

/// Lines are grouped in blocks of this many, about two games; every tenth block is kept for validation.
constexpr long ValidationBlock = 200;

/// Returns false when the file cannot be read.
bool readPositions(const char* fileName, std::vector<Sample>& samples, Census& census) {
    std::ifstream in(fileName);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", fileName);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        census.lines++;
        const std::size_t semicolon = line.rfind(';');
        try {
            if (semicolon == std::string::npos)
                throw ChessParseError("no result");
            const Position pos = TextIO::parseFen(std::string_view(line).substr(0, semicolon));
            const double result = std::stod(line.substr(semicolon + 1));
            if (result != 0 && result != 0.5 && result != 1)
                throw ChessParseError("result out of range");
            if (!isQuiet(pos))
                continue;
            census.quiet++;
            samples.push_back({pos, result, census.lines / ValidationBlock % 10 == 9});
        } catch (const std::exception&) {
            census.unreadable++;
        }
    }
    return true;
}

// The real evaluation and its linear model

/// A position's evaluation near the current tables: the real score (White's view) and how it moves with each
/// open parameter that the position reads.
struct Linearised {
    double score;
    std::vector<std::pair<int, float>> slopes; ///< (parameter, centipawns per centipawn)
};

class Evaluator {
public:
    Evaluator() : caches(Evaluate::makeHashTables()), eval(*caches) {}

    /// White's view.
    int score(const Position& pos) {
        const int s = eval.scorePosition(pos);
        return pos.whiteToMove() ? s : -s;
    }

    /// The slope of the score along one table entry that a piece on `square` reads. All pieces of a code
    /// share one running sum, so this slope is theirs too. Found as a central difference through the real
    /// evaluation: changing the entry while the piece is off the board moves the sum by the change alone.
    double slope(Position& pos, Square square, ParamTable<64>& table, int entry) {
        constexpr int Step = 16;
        const PieceCode piece = pos.board(square);
        const int kept = table.table[entry];
        const auto scoreWith = [&](int value) {
            pos.putPiece(square, NO_PIECE);
            table.table[entry] = value;
            table.notifyAll();
            pos.putPiece(square, piece);
            return score(pos);
        };
        const int up = scoreWith(kept + Step);
        const int down = scoreWith(kept - Step);
        scoreWith(kept);
        return (up - down) / (2.0 * Step);
    }

private:
    std::shared_ptr<Evaluate::EvalHashTables> caches;
    Evaluate eval;
};

Linearised linearise(Evaluator& evaluator, Position pos, std::vector<FitTable>& tables,
                     const OpenParameters& open) {
    Linearised model{double(evaluator.score(pos)), {}};
    for (int code = WHITE_KING; code <= BLACK_PAWN; code++) {
        const PieceCode piece = static_cast<PieceCode>(code);
        const SquareSet men = pos.pieceBits(piece);
        if (!men)
            continue;
        const Square first = *eachSquare(men).begin();
        for (const int t : tablesOf(piece)) {
            const double slope = evaluator.slope(pos, first, tables[t].table, entryOf(piece, first));
            if (slope == 0)
                continue;
            for (const Square square : eachSquare(men))
                if (const EntrySource& from = open.source(t, entryOf(piece, square)); from.parameter >= 0)
                    model.slopes.emplace_back(from.parameter, float(slope * from.sign));
        }
    }
    // One pair per parameter: pieces that read entries of one parameter add up.
    std::sort(model.slopes.begin(), model.slopes.end());
    std::vector<std::pair<int, float>> merged;
    for (const auto& [parameter, slope] : model.slopes) {
        if (!merged.empty() && merged.back().first == parameter)
            merged.back().second += slope;
        else
            merged.emplace_back(parameter, slope);
    }
    model.slopes = std::move(merged);
    return model;
}

// The objective

/// The probability of a win for White that the scaled score predicts.
double predicted(double scale, double score) {
    return 1 / (1 + std::exp(-scale * score));
}

double crossEntropy(double result, double p) {
    constexpr double Tiny = 1e-12;
    return -(result * std::log(std::max(p, Tiny)) + (1 - result) * std::log(std::max(1 - p, Tiny)));
}

/// Over the training or the validation positions.
double meanLoss(std::span<const Sample> samples, std::span<const double> scores, double scale,
                bool validation) {
    double sum = 0;
    long n = 0;
    for (std::size_t i = 0; i < samples.size(); i++)
        if (samples[i].validation == validation) {
            sum += crossEntropy(samples[i].result, predicted(scale, scores[i]));
            n++;
        }
    return n ? sum / n : 0;
}

/// The scaling constant that makes the scores predict the results best, found by golden-section search on
/// its logarithm.
double fitScale(std::span<const Sample> samples, std::span<const double> scores) {
    double low = std::log(1e-4), high = std::log(1e-1);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    const auto loss = [&](double logScale) { return meanLoss(samples, scores, std::exp(logScale), false); };
    for (int i = 0; i < 50; i++) {
        const double a = high - ratio * (high - low), b = low + ratio * (high - low);
        if (loss(a) < loss(b))
            high = b;
        else
            low = a;
    }
    return std::exp((low + high) / 2);
}

/// By table and entry: in how many training positions a man reads the entry.
using Reads = std::vector<std::array<double, 64>>;

Reads countReads(std::span<const FitTable> tables, std::span<const Sample> samples) {
    Reads reads(tables.size());
    for (const Sample& sample : samples) {
        if (sample.validation)
            continue;
        for (const Square square : eachSquare(sample.pos.occupied())) {
            const PieceCode piece = sample.pos.board(square);
            for (const int t : tablesOf(piece))
                reads[t][entryOf(piece, square)]++;
        }
    }
    return reads;
}

/// Keeps the mean of each table over the squares where its men stand, so that the fit moves values between
/// squares and leaves what a piece is worth to the material weights. By projection onto the plane of that
/// mean; the clamping into the bounds afterwards may move it a little.
class MeanKeeper {
public:
    MeanKeeper(std::span<const FitTable> tables, const OpenParameters& open, const Reads& reads)
        : tableOf(open.count()), weight(open.count()), norm(tables.size()) {
        for (std::size_t t = 0; t < tables.size(); t++)
            for (int e = 0; e < 64; e++)
                if (const EntrySource& from = open.source(int(t), e); from.parameter >= 0) {
                    tableOf[from.parameter] = int(t);
                    weight[from.parameter] += from.sign * reads[t][e];
                }
        for (std::size_t j = 0; j < weight.size(); j++)
            norm[tableOf[j]] += weight[j] * weight[j];
    }

    void project(std::span<double> values, std::span<const double> start) const {
        std::vector<double> shift(norm.size());
        for (std::size_t j = 0; j < values.size(); j++)
            shift[tableOf[j]] += weight[j] * (values[j] - start[j]);
        for (std::size_t j = 0; j < values.size(); j++)
            if (norm[tableOf[j]] > 0)
                values[j] -= shift[tableOf[j]] * weight[j] / norm[tableOf[j]];
    }

private:
    std::vector<int> tableOf;
    std::vector<double> weight;
    std::vector<double> norm; ///< by table
};

/// The pull of rare entries towards their neighbours on the board (the four squares beside them, in the same
/// table), and of every entry towards where it began. A neighbour that no position reads and no parameter
/// moves has no value worth pulling to.
class Regularisation {
public:
    Regularisation(std::vector<FitTable>& fitTables, const OpenParameters& openParameters, const Reads& reads,
                   const Settings& settings)
        : tables(fitTables), open(openParameters) {
        for (std::size_t t = 0; t < tables.size(); t++)
            for (int e = 0; e < 64; e++) {
                const bool moves = open.source(int(t), e).parameter >= 0;
                if (!moves && (tables[t].table.parNo[e] == 0 && reads[t][e] == 0))
                    continue;
                for (const int f : neighbours(e)) {
                    const bool otherMoves = open.source(int(t), f).parameter >= 0;
                    const bool otherCounts = otherMoves || tables[t].table.parNo[f] != 0 || reads[t][f] > 0;
                    if (f < e || !otherCounts || !(moves || otherMoves))
                        continue;
                    const double rarity =
                        1 / (1 + reads[t][e] / settings.rare) + 1 / (1 + reads[t][f] / settings.rare);
                    pairs.push_back({int(t), e, f, settings.smoothing * rarity});
                }
            }
        const std::vector<double> start = open.read();
        anchors.resize(start.size());
        for (std::size_t j = 0; j < start.size(); j++)
            anchors[j].value = start[j];
        for (std::size_t t = 0; t < tables.size(); t++)
            for (int e = 0; e < 64; e++)
                if (const int j = open.source(int(t), e).parameter; j >= 0)
                    anchors[j].weight += settings.anchor;
    }

    /// The penalty per training position, and its gradient added to `gradient` (scaled the same way).
    double add(std::span<const double> values, std::span<double> gradient, double positions) const {
        double penalty = 0;
        for (const Pair& pair : pairs) {
            const double difference =
                value(pair.table, pair.first, values) - value(pair.table, pair.second, values);
            penalty += pair.weight * difference * difference;
            push(pair.table, pair.first, 2 * pair.weight * difference / positions, gradient);
            push(pair.table, pair.second, -2 * pair.weight * difference / positions, gradient);
        }
        for (std::size_t j = 0; j < anchors.size(); j++) {
            const double difference = values[j] - anchors[j].value;
            penalty += anchors[j].weight * difference * difference;
            gradient[j] += 2 * anchors[j].weight * difference / positions;
        }
        return penalty / positions;
    }

private:
    struct Pair {
        int table, first, second;
        double weight;
    };
    /// Where a parameter began, with the weight of all its entries.
    struct Anchor {
        double value;
        double weight;
    };

    static std::vector<int> neighbours(int e) {
        std::vector<int> result;
        const int row = e / 8, column = e % 8;
        if (row > 0)
            result.push_back(e - 8);
        if (row < 7)
            result.push_back(e + 8);
        if (column > 0)
            result.push_back(e - 1);
        if (column < 7)
            result.push_back(e + 1);
        return result;
    }

    double value(int t, int e, std::span<const double> values) const {
        const EntrySource& from = open.source(t, e);
        return from.parameter >= 0 ? from.sign * values[from.parameter] : tables[t].table.table[e];
    }

    void push(int t, int e, double amount, std::span<double> gradient) const {
        if (const EntrySource& from = open.source(t, e); from.parameter >= 0)
            gradient[from.parameter] += from.sign * amount;
    }

    std::vector<FitTable>& tables;
    const OpenParameters& open;
    std::vector<Pair> pairs;
    std::vector<Anchor> anchors;
};

/// A linear model's score with the open parameters at `values`; `start` is where the model was made.
double linearScore(const Linearised& model, std::span<const double> values, std::span<const double> start) {
    double score = model.score;
    for (const auto& [j, slope] : model.slopes)
        score += slope * (values[j] - start[j]);
    return score;
}

/// Minimises the loss of the linear models plus the smoothing, within the bounds and within `step` of
/// where the models were made. Adaptive gradient steps (with running means of the gradient and of its
/// square), each followed by clamping into the box.
std::vector<double> minimiseLinear(std::span<const Sample> samples, std::span<const Linearised> models,
                                   std::span<const double> start, const OpenParameters& open,
                                   const Regularisation& regularisation, const MeanKeeper* means,
                                   double scale, const Settings& settings) {
    const int n = open.count();
    std::vector<double> values(start.begin(), start.end()), mean(n), square(n), gradient(n);
    long training = 0;
    for (const Sample& sample : samples)
        training += !sample.validation;
    constexpr double Rate = 1.0, Beta1 = 0.9, Beta2 = 0.999, Epsilon = 1e-12;
    for (int iteration = 1; iteration <= settings.iterations; iteration++) {
        std::fill(gradient.begin(), gradient.end(), 0.0);
        for (std::size_t i = 0; i < samples.size(); i++) {
            if (samples[i].validation)
                continue;
            const double score = linearScore(models[i], values, start);
            const double error = (predicted(scale, score) - samples[i].result) * scale / double(training);
            for (const auto& [j, slope] : models[i].slopes)
                gradient[j] += error * slope;
        }
        regularisation.add(values, gradient, double(training));
        for (int j = 0; j < n; j++) {
            mean[j] = Beta1 * mean[j] + (1 - Beta1) * gradient[j];
            square[j] = Beta2 * square[j] + (1 - Beta2) * gradient[j] * gradient[j];
            const double meanHat = mean[j] / (1 - std::pow(Beta1, iteration));
            const double squareHat = square[j] / (1 - std::pow(Beta2, iteration));
            values[j] -= Rate * meanHat / (std::sqrt(squareHat) + Epsilon);
        }
        if (means)
            means->project(values, start);
        for (int j = 0; j < n; j++) {
            const auto [low, high] = open.range(j);
            values[j] = std::clamp(values[j], std::max(low, start[j] - settings.step),
                                   std::min(high, start[j] + settings.step));
        }
    }
    // How far the linear models can be trusted shows when the real evaluation scores the rounded tables.
    std::vector<double> rounded(values);
    for (double& value : rounded)
        value = std::round(value);
    double loss = 0;
    for (std::size_t i = 0; i < samples.size(); i++)
        if (!samples[i].validation)
            loss += crossEntropy(samples[i].result, predicted(scale, linearScore(models[i], rounded, start)));
    std::fprintf(stderr, "linear models' loss %.6f; ", loss / double(training));
    return values;
}

// Output

void printTables(const std::vector<FitTable>& tables) {
    std::printf(
        "// Generated by `fitPieceSquares POSITIONS... > src/params/pieceSquareValues.h`; docs/fitting.md "
        "tells how.\n");
    std::printf(
        "// The default piece-square values in centipawns, fitted to game results. Each block is the board "
        "as its\n// owner sees it: the far rank on top, the a-file on the left.\n");
    std::printf("#pragma once\n\n#include <array>\n\nnamespace PieceSquareValues {\n\n// clang-format off\n");
    for (std::size_t t = 0; t < tables.size(); t++) {
        std::printf("%sinline constexpr std::array<int, 64> %s = {\n", t ? "\n" : "", tables[t].name);
        for (int row = 0; row < 8; row++) {
            std::printf("   ");
            for (int column = 0; column < 8; column++)
                std::printf(" %4d,", tables[t].table.table[8 * row + column]);
            std::printf("\n");
        }
        std::printf("};\n");
    }
    std::printf("// clang-format on\n\n} // namespace PieceSquareValues\n");
}

bool readSetting(std::string_view argument, std::string_view name, double& value) {
    if (!argument.starts_with(name) || argument.size() <= name.size() || argument[name.size()] != '=')
        return false;
    value = std::stod(std::string(argument.substr(name.size() + 1)));
    return true;
}

/// The options go into `settings`, the other arguments into `files`. False, after the usage line, for an
/// option that is not known.
bool readArguments(std::span<char*> arguments, Settings& settings, std::vector<const char*>& files) {
    for (char* text : arguments) {
        const std::string_view argument = text;
        double rounds = settings.rounds, iterations = settings.iterations;
        if (readSetting(argument, "--smoothing", settings.smoothing) ||
            readSetting(argument, "--rare", settings.rare) ||
            readSetting(argument, "--anchor", settings.anchor) ||
            readSetting(argument, "--step", settings.step))
            continue;
        if (readSetting(argument, "--rounds", rounds) || readSetting(argument, "--iterations", iterations)) {
            settings.rounds = int(rounds);
            settings.iterations = int(iterations);
            continue;
        }
        if (argument == "--free-means") {
            settings.freeMeans = true;
            continue;
        }
        if (argument.starts_with("--")) {
            std::fprintf(
                stderr,
                "usage: fitPieceSquares [--smoothing=W] [--rare=N] [--anchor=W] [--step=CP] [--rounds=N] "
                "[--iterations=N] [--free-means] POSITIONS...\n");
            return false;
        }
        files.push_back(text);
    }
    return true;
}

/// Fits the open entries of the tables to the positions, of which `validation` are kept apart: rounds of
/// linearising the evaluation about the current values and minimising that model, for as long as both the
/// objective and the loss on the positions kept apart fall. The tables are left at the best values reached.
void fit(std::vector<Sample>& samples, long validation, std::vector<FitTable>& tables, OpenParameters& open,
         const Settings& settings) {
    Evaluator evaluator;
    std::vector<double> scores(samples.size());
    const auto scoreAll = [&] {
        for (std::size_t i = 0; i < samples.size(); i++)
            scores[i] = evaluator.score(samples[i].pos);
    };
    scoreAll();
    const double scale = fitScale(samples, scores);
    const Reads reads = countReads(tables, samples);
    const Regularisation regularisation(tables, open, reads, settings);
    const MeanKeeper meanKeeper(tables, open, reads);
    const MeanKeeper* means = settings.freeMeans ? nullptr : &meanKeeper;
    std::fprintf(stderr, "scale %.6f per centipawn; loss %.6f, validation %.6f\n", scale,
                 meanLoss(samples, scores, scale, false), meanLoss(samples, scores, scale, true));

    // What the fit minimises: the loss over the training positions and the pull of the rare entries.
    const double training = double(samples.size() - validation);
    const auto objective = [&](std::span<const double> parameters) {
        std::vector<double> unused(parameters.size());
        return meanLoss(samples, scores, scale, false) + regularisation.add(parameters, unused, training);
    };
    std::vector<double> values = open.read();
    std::vector<Linearised> models(samples.size());
    double best = objective(values);
    double bestValidation = meanLoss(samples, scores, scale, true);
    for (int round = 1; round <= settings.rounds; round++) {
        for (std::size_t i = 0; i < samples.size(); i++)
            models[i] = linearise(evaluator, samples[i].pos, tables, open);
        std::vector<double> next =
            minimiseLinear(samples, models, values, open, regularisation, means, scale, settings);
        for (double& value : next)
            value = std::round(value);
        open.write(next);
        // A position keeps the sums of the tables that it was set up with: set them up again.
        for (Sample& sample : samples)
            sample.pos = TextIO::parseFen(TextIO::formatFen(sample.pos));
        scoreAll();
        const double reached = objective(next);
        const double validated = meanLoss(samples, scores, scale, true);
        std::fprintf(stderr, "round %d: loss %.6f, validation %.6f, objective %.6f\n", round,
                     meanLoss(samples, scores, scale, false), validated, reached);
        // A round that the positions kept apart do not confirm fits the noise of the others.
        if (reached >= best || validated >= bestValidation) {
            open.write(values);
            break;
        }
        bestValidation = validated;
        best = reached;
        values = next;
    }
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    std::vector<const char*> files;
    if (!readArguments(std::span(argv + 1, argv + argc), settings, files))
        return 2;
    if (files.empty()) {
        std::fprintf(stderr, "fitPieceSquares: no file of positions\n");
        return 2;
    }

    Parameters::shared();
    Evaluate::refreshDerivedTables();
    std::vector<FitTable> tables = makeFitTables();
    OpenParameters open(tables);

    std::vector<Sample> samples;
    Census census;
    for (const char* file : files)
        if (!readPositions(file, samples, census))
            return 1;
    const long validation =
        std::count_if(samples.begin(), samples.end(), [](const Sample& s) { return s.validation; });
    std::fprintf(stderr,
                 "%ld lines, %ld unreadable, %ld quiet positions (%ld for validation); %d open parameters\n",
                 census.lines, census.unreadable, census.quiet, validation, open.count());
    if (samples.size() - validation < 1000) {
        std::fprintf(stderr, "fitPieceSquares: too few positions to fit\n");
        return 1;
    }
    // A round is kept only when the positions kept apart confirm it, so without them none could be.
    if (validation == 0) {
        std::fprintf(
            stderr,
            "fitPieceSquares: no quiet positions to validate the fit, which are every tenth block of "
            "%ld lines\n",
            ValidationBlock);
        return 1;
    }

    fit(samples, validation, tables, open, settings);
    printTables(tables);
    return 0;
}
