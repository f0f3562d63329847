// What the environment tells the tests and benchmarks: where the reference data lies and which programs to
// start. A test whose data is not named is skipped.
#pragma once

#include <cstdlib>
#include <string>

/// The variable's value, or `otherwise` when it is not set or empty.
inline std::string environment(const char* name, const char* otherwise = "") {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing in the tests sets a variable, so no read races a write.
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}
