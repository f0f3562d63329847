// The evaluation step by step against a table from an independent model of it. ZANDOR_EVAL_TERMS names the
// table: rows of a FEN and what each step adds, from White's view, with "-" where the step depends on the
// piece-square tables, whose values are our own.

#include "eval/evaluate.h"

#include "chess/textio.h"
#include "support/environment.h"
#include "verboseOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace {

/// The steps of the table, in its order. Each names the verbose line that ends it and the one before.
struct Step {
    std::string_view name;
    std::string_view label;
    std::string_view previous; ///< empty for the first step
};

constexpr std::array<Step, 12> Steps = {{
    {"mtrlraw", "eval mtrlraw:", ""},
    {"qncorr", "eval qncorr :", "eval mtrlraw:"},
    {"trade", "eval trade  :", "eval qncorr :"},
    {"majred", "eval majred :", "eval trade  :"},
    {"imbala", "eval imbala :", "eval majred :"},
    {"pawn", "eval pawn   :", "eval pst    :"},
    {"rook", "eval rook   :", "eval castle :"},
    {"bishop", "eval bishop :", "eval rook   :"},
    {"knight", "eval knight :", "eval bishop :"},
    {"threat", "eval threat :", "eval knight :"},
    {"protect", "eval protect:", "eval threat :"},
    {"king", "eval king   :", "eval protect:"},
}};

TEST(EvalTerms, EveryStepAgreesWithTheIndependentModel) {
    const std::string path = environment("ZANDOR_EVAL_TERMS");
    if (path.empty())
        GTEST_SKIP() << "ZANDOR_EVAL_TERMS is not set";
    std::ifstream file(path);
    ASSERT_TRUE(file) << "cannot read " << path;

    const auto tables = Evaluate::makeHashTables();
    Evaluate eval(*tables);
    int rows = 0;
    int compared = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#'))
            continue;
        std::istringstream fields(line);
        std::string fen;
        std::getline(fields, fen, ';');
        const Position pos = TextIO::parseFen(fen);
        const VerboseOutput output = printVerbose(eval, pos);
        rows++;
        for (const Step& step : Steps) {
            std::string expected;
            std::getline(fields, expected, ';');
            if (expected == "-")
                continue;
            const int added =
                output.total(step.label) - (step.previous.empty() ? 0 : output.total(step.previous));
            EXPECT_EQ(added, std::stoi(expected)) << step.name << " in " << fen;
            compared++;
        }
    }
    EXPECT_GT(rows, 0) << "no rows in " << path;
    std::cout << rows << " positions, " << compared << " steps compared\n";
}

} // namespace
