/*
 * Checks that a command line is split by the shell's quoting rules, and that unfinished quoting
 * throws.
 */
#include "support/commandWords.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(CommandWords, AreReadAsAShellReadsThem) {
    using Words = std::vector<std::string>;
    // In double quotes a backslash escapes a quote or another backslash but stays before c; in
    // single quotes it is plain text. An empty pair of quotes still makes a word.
    const struct {
        const char* commandLine;
        Words words;
    } cases[] = {
        {"", {}},
        {" \t", {}},
        {"wine  build/zandor64.exe ", {"wine", "build/zandor64.exe"}},
        {"'/home/me/my games/zandor64'", {"/home/me/my games/zandor64"}},
        {"qemu-i386 /home/me/my\\ games/zandor32", {"qemu-i386", "/home/me/my games/zandor32"}},
        {"\"/srv/chemin d'échecs/zandor64\"", {"/srv/chemin d'échecs/zandor64"}},
        {"'/srv/chemin d'\\''échecs/zandor64'", {"/srv/chemin d'échecs/zandor64"}},
        {R"("a \"b\" \c\\" 'd\e' '')", {R"(a "b" \c\)", R"(d\e)", ""}},
        {"x'y z'\"w\"", {"xy zw"}},
    };
    for (const auto& [commandLine, words] : cases)
        EXPECT_EQ(commandWords(commandLine), words) << commandLine;

    // A quote left open, or a backslash with nothing after it.
    for (const char* malformed : {"'/home/me", "wine \"zandor64.exe", "zandor64\\"})
        EXPECT_THROW(commandWords(malformed), std::invalid_argument) << malformed;
}
