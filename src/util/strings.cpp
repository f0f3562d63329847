/*
 * Finds word limits by scanning for six fixed white-space bytes, and reads numbers through a
 * string stream, with one template serving both the decimal and the hexadecimal overload.
 */
#include "util/strings.h"

namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

template <typename Number>
bool readNumber(const std::string& text, std::ios_base& (*base)(std::ios_base&), Number& number) {
    std::istringstream stream(text);
    Number value = 0;
    if (!(stream >> base >> value))
        return false;
    // A failed extraction may still write to its target, so the caller's number is set only after
    // success.
    number = value;
    return true;
}

} // namespace

void splitWords(std::string_view text, std::vector<std::string>& words) {
    auto begin = text.find_first_not_of(WhiteSpace);
    while (begin != text.npos) {
        // For the last word this is npos: substr cuts the length to what is left, and the next
        // search finds nothing, which ends the loop.
        const auto end = text.find_first_of(WhiteSpace, begin);
        words.emplace_back(text.substr(begin, end - begin));
        begin = text.find_first_not_of(WhiteSpace, end);
    }
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    splitWords(text, words);
    return words;
}

std::string lowerCased(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == text.npos)
        return {};
    // For "  a b " the ends are 2 and 4, so 4 - 2 + 1 = 3 characters remain.
    return std::string(text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1));
}

std::string numberToString(int number) {
    return std::to_string(number);
}

bool stringToNumber(const std::string& text, int& number) {
    return readNumber(text, std::dec, number);
}

bool stringToNumber(const std::string& text, U64& number) {
    return readNumber(text, std::hex, number);
}
