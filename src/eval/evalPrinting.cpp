// The output of the verbose evaluation, apart from the terms so that no stream code lands among them.
#include "eval/evaluate.h"

#include "util/output.h"

[[gnu::cold, gnu::noinline]] void Evaluate::printStep(std::string_view label, int score) {
    printLine(label, score);
}
