/*
 * Checks the option list that is sent to a UCI front end and the assignment of options by name.
 * The options are objects shared by the whole program, so a value set in one test is still there
 * in the next; the tests therefore put back the defaults they change.
 */
#include "uci/optionList.h"

#include "params/uciOptions.h"
#include "util/identity.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(OptionList, ListsEveryOptionWithItsBuiltInDefault) {
    // A current value other than the default shows that the list prints the built-in 16, not what
    // is set now.
    UciOptions::hash->assignText("128");
    std::ostringstream out;
    OptionList::writeOptions(out);
    // Restored before the comparison, so that it happens whatever the outcome.
    UciOptions::hash->assignText("16");

    // The order of the options counts too, and an empty default still leaves the space after the
    // word "default".
    const std::string expected = std::string("option name UCI_EngineAbout type string default ") +
                                 std::string(EngineIdText) +
                                 " by Brannick, see https://zandor.example\n"
                                 "option name Hash type spin default 16 min 1 max 524288\n"
                                 "option name OwnBook type check default false\n"
                                 "option name Ponder type check default true\n"
                                 "option name UCI_AnalyseMode type check default false\n"
                                 "option name Strength type spin default 1000 min 0 max 1000\n"
                                 "option name Threads type spin default 1 min 1 max 64\n"
                                 "option name MultiPV type spin default 1 min 1 max 256\n"
                                 "option name GaviotaTbPath type string default \n"
                                 "option name GaviotaTbCache type spin default 1 min 1 max 2047\n"
                                 "option name SyzygyPath type string default \n"
                                 "option name MinProbeDepth type spin default 1 min 0 max 100\n"
                                 "option name Clear Hash type button\n";
    EXPECT_EQ(out.str(), expected);
}

TEST(OptionList, AssignsByNameInAnyLetterCaseAndKeepsTheCaseOfTheValue) {
    OptionList::assign("syzygypath", "C:\\Tables;D:\\More");
    EXPECT_EQ(UciOptions::syzygyPath->asText(), "C:\\Tables;D:\\More");
    // The word <Empty> stands for an empty string, in any letter case.
    OptionList::assign("SYZYGYPATH", "<Empty>");
    EXPECT_EQ(UciOptions::syzygyPath->asText(), "");

    OptionList::assign("multipv", "<empty>"); // no number: ignored
    OptionList::assign("MultiPv", "3");
    EXPECT_EQ(UciOptions::multiPV->asInt(), 3);
    // Back to the default, as later tests see the same object.
    OptionList::assign("multipv", "1");

    OptionList::assign("ponder", "FALSE");
    EXPECT_FALSE(UciOptions::ponder->asBool());
    OptionList::assign("ponder", "True");
    EXPECT_TRUE(UciOptions::ponder->asBool());

    // An unknown name must pass quietly: an exception would fail the test.
    OptionList::assign("no such option", "1");
    // A button holds no value but still counts as an option.
    EXPECT_TRUE(OptionList::exists("clear HASH"));
    EXPECT_FALSE(OptionList::exists("no such option"));
}

} // namespace
