/*
 * Checks word splitting, trimming, lower-casing and number parsing at their edges, such as empty
 * text, blanks and values out of range.
 */
#include "util/strings.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

TEST(Strings, SplitWordsAppends) {
    std::vector<std::string> words = {"first"};
    // All four texts go into one vector: "first" must survive, and the two blank texts must add
    // nothing.
    for (const char* text : {"", " \t ", "a  bb\tc", "\v\fd\r\n"})
        splitWords(text, words);
    EXPECT_EQ(words, (std::vector<std::string>{"first", "a", "bb", "c", "d"}));
}

TEST(Strings, TrimSpacesKeepsInnerSpace) {
    EXPECT_EQ(trimSpaces(" \tgo  on\r\n"), "go  on");
    EXPECT_EQ(trimSpaces("x"), "x");
    EXPECT_EQ(trimSpaces("   "), "");
    EXPECT_EQ(trimSpaces(""), "");
}

TEST(Strings, LowerCasedChangesOnlyTheLettersAToZ) {
    // In ASCII '@' and '[' stand just outside A to Z, so a range that is one too wide fails here.
    EXPECT_EQ(lowerCased("@AZ[ az_9\xC4"), "@az[ az_9\xC4");
}

TEST(Strings, DecimalNumbers) {
    // No case parses to 77, so finding it afterwards shows that a failed call left the number
    // alone.
    constexpr int Untouched = 77;
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" 42", 42}, {"4x", 4}, {"+7", 7}, {"010", 10},        {"-2147483648", INT_MIN},
        {"x4", {}},  {"", {}},  {"-", {}}, {"2147483648", {}}, {"99999999999", {}},
    };
    for (const auto& [text, expected] : cases) {
        int number = Untouched;
        EXPECT_EQ(stringToNumber(text, number), expected.has_value()) << text;
        EXPECT_EQ(number, expected.value_or(Untouched)) << text;
    }
}

TEST(Strings, KeysAreHexadecimal) {
    U64 key = 0;
    EXPECT_TRUE(stringToNumber("10", key));
    EXPECT_EQ(key, 16u);
    EXPECT_TRUE(stringToNumber("fedcba9876543210", key));
    EXPECT_EQ(key, 0xFEDCBA9876543210);
    // These 17 digits need 65 bits, one more than the key has.
    EXPECT_FALSE(stringToNumber("1fedcba9876543210", key));
    EXPECT_FALSE(stringToNumber("g", key));
}
