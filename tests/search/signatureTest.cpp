/*
 * Takes the node total three times, twice on one set of tables and once on a fresh set, and
 * demands equal results, printing and recording the first.
 */
#include "search/signature.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

TEST(SearchSignature, IsTheSameOnEveryRunAndAfterClearingTheTables) {
    SearchTables tables(SearchSignature::TableBits);
    const U64 first = SearchSignature::nodeTotal(tables);
    std::cout << "Search signature: " << first << " nodes" << std::endl;
    RecordProperty("signature", std::to_string(first));
    EXPECT_EQ(SearchSignature::nodeTotal(tables), first);
    SearchTables fresh(SearchSignature::TableBits);
    EXPECT_EQ(SearchSignature::nodeTotal(fresh), first);
}

} // namespace
