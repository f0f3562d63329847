// All output goes through here. The main thread and the search thread share standard output, so each text is
// written whole and flushed under one lock, and no two lines ever mix.
#pragma once

#include "util/strings.h"

#include <iostream>
#include <string_view>

/// Writes the text as it is: a prompt, or several lines with their own line ends.
void writeText(std::ostream& out, std::string_view text);

void writeLine(std::ostream& out, std::string_view line);

/// Joins the pieces to one line on standard output.
template <typename... Pieces>
void printLine(const Pieces&... pieces) {
    writeLine(std::cout, concat(pieces...));
}
