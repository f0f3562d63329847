#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every file of src/, tests/, tools/ and bench/, several at
# once, and fails on a finding. It needs only the release build configured, not built; the tests and the
# benchmarks are configured only where GoogleTest and Google Benchmark are installed.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$root"

installPackages "${enginePackages[@]}" googletest libbenchmark-dev clang-tidy
cmake --preset release >/dev/null
cmake -DBUILD=build/release "-DFOLDERS=src;tests;tools;bench" -P cmake/tidyDatabase.cmake

# One file a run, so that the slow test files spread over the processors. clang-tidy counts on standard error
# the warnings that the checks leave out; only the findings are shown.
xargs -P "$(nproc)" -n 1 clang-tidy -p build/release/tidy --quiet <build/release/tidy/files 2>&1 |
    { grep -Ev '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' || true; }
echo "clang-tidy found nothing in src/, tests/, tools/ and bench/"
