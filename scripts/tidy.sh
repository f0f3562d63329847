#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every file of src/, several at once, and fails on a
# finding. It needs only the release build configured, not built.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$root"

installPackages "${enginePackages[@]}" clang-tidy
cmake --preset release >/dev/null
cmake -DBUILD=build/release -P cmake/tidyDatabase.cmake

# clang-tidy counts on standard error the warnings that the checks leave out; only the findings are shown.
xargs -P "$(nproc)" -n 4 clang-tidy -p build/release/tidy --quiet <build/release/tidy/files 2>&1 |
    { grep -Ev '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' || true; }
echo "clang-tidy found nothing in src/"
