// Command lines given in the environment, such as "wine build/windows64/zandor64.exe", taken apart into the
// program and its arguments.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The words of a command line, with quotes and backslashes read as a shell reads them, so that a word may
/// hold blanks: blanks separate words outside single or double quotes, and a backslash takes the next
/// character as it is outside single quotes; inside double quotes it does so only for a double quote and a
/// backslash. Nothing is expanded. A quote left open, or a backslash at the end, throws
/// std::invalid_argument.
inline std::vector<std::string> commandWords(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false; // also in a word of nothing but quotes, such as ''
    char quote = 0;      // the quote that is open, or 0
    for (std::size_t i = 0; i < commandLine.size(); i++) {
        const char c = commandLine[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
        } else if (c == '\\') {
            if (++i == commandLine.size())
                throw std::invalid_argument("A backslash ends the command line: " + std::string(commandLine));
            // Inside double quotes, only a double quote and a backslash are taken as they are.
            if (quote == '"' && commandLine[i] != '"' && commandLine[i] != '\\')
                word += c;
            word += commandLine[i];
            inWord = true;
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote != 0)
        throw std::invalid_argument("A quote is left open in the command line: " + std::string(commandLine));
    if (inWord)
        words.push_back(word);
    return words;
}
