// Checks on the text that a program or a game wrote: the order of its pieces and how often one occurs. They
// let a test of a whole screen hold to what matters without tying it to every detail of the layout.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// Fails unless the pieces occur in the text in this order.
inline void expectInOrder(const std::string& text, const std::vector<std::string>& pieces) {
    std::size_t from = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = text.find(piece, from);
        ASSERT_NE(found, std::string::npos) << '"' << piece << "\" after " << from << " in\n" << text;
        from = found + piece.size();
    }
}

/// How often the piece occurs in the text, overlaps included.
inline std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}
