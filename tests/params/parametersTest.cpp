/*
 * Checks the option registry, the kinds of option and the listener that calls subscribers back.
 * The first test only reads the shared registry; the others build their own objects, so their
 * assignments change no option that another test sees.
 */
#include "params/parameters.h"

#include "params/uciOptions.h"

#include <gtest/gtest.h>

TEST(Parameters, ListsItsOptionsInOrderAndFindsThemInAnyLetterCase) {
    const Parameters& registry = Parameters::shared();
    const std::vector<std::string> names = {
        "uci_engineabout", "hash",          "ownbook",   "ponder",        "uci_analysemode",
        "strength",        "threads",       "multipv",   "gaviotatbpath", "gaviotatbcache",
        "syzygypath",      "minprobedepth", "clear hash"};
    EXPECT_EQ(registry.optionNames(), names);
    EXPECT_EQ(registry.findOption("hASH"), UciOptions::hash);
    EXPECT_EQ(registry.findOption("hash")->name, "Hash");
    EXPECT_EQ(registry.findOption("Hush"), nullptr);
}

TEST(Parameters, SpinTakesOnlyNumbersInRange) {
    Parameters::SpinParam spin("Spin", 1, 100, 16);
    int calls = 0;
    spin.subscribe([&] { calls++; }, false);
    // The rows share one spin, so the refused texts come first and must leave the initial 16.
    // 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits before the range
    // check.
    const struct {
        const char* text;
        int value;
        int calls;
    } cases[] = {{"0", 16, 0}, {"101", 16, 0},  {"", 16, 0},       {"x1", 16, 0}, {"4294967297", 16, 0},
                 {"1", 1, 1},  {"100", 100, 1}, {" 32abc", 32, 1}, {"32", 32, 1}};
    for (const auto& c : cases) {
        calls = 0;
        spin.assignText(c.text);
        EXPECT_EQ(spin.asInt(), c.value) << c.text;
        EXPECT_EQ(calls, c.calls) << c.text;
    }
}

TEST(Parameters, CheckStringAndButtonNotifyOnEveryAssignment) {
    Parameters::CheckParam check("Check", false);
    Parameters::StringParam string("String", "");
    Parameters::ButtonParam button("Button");
    std::string seen;
    check.subscribe([&] { seen += check.asBool() ? "1" : "0"; }, false);
    string.subscribe([&] { seen += string.asText(); }, false);
    button.subscribe([&] { seen += "!"; }, false);

    // Neither "yes" nor "no" is recognised: each keeps the current value but still notifies, hence
    // 0, 1, 1, 0.
    for (const char* text : {"yes", "TRUE", "no", "False"})
        check.assignText(text);
    string.assignText(" A b ");
    button.assignText("");
    EXPECT_EQ(seen, "0110 A b !");
}

TEST(Listener, CallsSubscribersInOrderUntilTheyLeave) {
    Parameters::Listener listener;
    std::string calls;
    const int first = listener.subscribe([&] { calls += 'a'; }, true);
    const int once = listener.subscribe(
        [&] {
            // Leaves while notifyAll is running: c must still be called, and the captures must
            // outlive the removal, as the next statement uses them.
            listener.unsubscribe(once);
            calls += 'b';
        },
        false);
    const int last = listener.subscribe([&] { calls += 'c'; }, false);
    EXPECT_EQ(calls, "a");
    listener.notifyAll();
    EXPECT_EQ(calls, "aabc");

    listener.unsubscribe(last);
    listener.subscribe([&] { calls += 'd'; }, false);
    // Removing the same number twice must not hit d, so a freed number may not be handed out
    // again.
    listener.unsubscribe(last);
    listener.unsubscribe(first);
    listener.notifyAll();
    EXPECT_EQ(calls, "aabcd");
}
