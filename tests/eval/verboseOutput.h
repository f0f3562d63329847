// The lines that the verbose evaluation prints, caught on their way to standard output and read back by their
// labels.
#pragma once

#include "eval/evaluate.h"

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

struct VerboseOutput {
    int score = 0;                  ///< what the evaluation returned
    std::vector<std::string> lines; ///< as printed, without their line ends
    /// The running total after each step, by its label up to and including the colon.
    std::map<std::string, int, std::less<>> totals;

    /// 0 for a label that was not printed.
    int total(std::string_view label) const {
        const auto found = totals.find(label);
        return found == totals.end() ? 0 : found->second;
    }
};

inline VerboseOutput printVerbose(Evaluate& eval, const Position& pos) {
    std::ostringstream captured;
    std::streambuf* const original = std::cout.rdbuf(captured.rdbuf());
    VerboseOutput output;
    output.score = eval.scorePositionVerbose(pos);
    std::cout.rdbuf(original);

    std::istringstream text(captured.str());
    for (std::string line; std::getline(text, line);) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos)
            output.totals[line.substr(0, colon + 1)] = std::stoi(line.substr(colon + 1));
        output.lines.push_back(std::move(line));
    }
    return output;
}
