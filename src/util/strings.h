// Splitting, trimming and converting text. Everything here treats text as bytes and ignores the locale.
#pragma once

#include "util/types.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/// Appends every run of characters between white space to `words`.
void splitWords(std::string_view text, std::vector<std::string>& words);
std::vector<std::string> splitWords(std::string_view text);

std::string lowerCased(std::string_view text);
std::string trimSpaces(std::string_view text);

std::string numberToString(int number);

/// Reads the decimal number that the text begins with ("12x" is 12). Returns false, leaving `number` as it
/// was, when there is none or it does not fit.
bool stringToNumber(const std::string& text, int& number);

/// The same in hexadecimal, the notation of hash keys.
bool stringToNumber(const std::string& text, U64& number);

/// The text that a stream makes of the pieces. Manipulators such as std::setw are pieces too.
template <typename... Pieces>
std::string concat(const Pieces&... pieces) {
    std::ostringstream text;
    (text << ... << pieces);
    return std::move(text).str();
}
