// The real Syzygy tables beside the project, for the tests and benchmarks that read them: ZANDOR_SYZYGY_DIR
// names a folder of tables and its "values.txt", whose rows give a FEN's answers as another prober found
// them.
#pragma once

#include "support/environment.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

/// One row of "values.txt": "FEN;win/draw/loss (-2 to 2);distance to zeroing in plies", for the side to move.
struct SyzygyValue {
    std::string fen;
    int wdl;
    std::optional<int> dtz; ///< Nothing ("-") when the folder lacks the distance table.
};

/// The folder of real tables; empty when none is named.
inline std::string syzygyDirectory() {
    return environment("ZANDOR_SYZYGY_DIR");
}

/// The rows of the folder's "values.txt", in its order; none when there is no such file.
inline std::vector<SyzygyValue> syzygyValues(const std::string& directory) {
    std::vector<SyzygyValue> rows;
    std::ifstream file(directory + "/values.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#'))
            continue;
        const std::size_t first = line.find(';');
        const std::string dtz = line.substr(line.rfind(';') + 1);
        rows.push_back({line.substr(0, first), std::stoi(line.substr(first + 1)),
                        dtz == "-" ? std::nullopt : std::optional(std::stoi(dtz))});
    }
    return rows;
}
