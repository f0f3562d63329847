#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every file of src/, tests/, tools/ and bench/, several at
# once, and fails on a finding. It needs the builds only configured, not built: the release build for all but
# the fuzzers, which only Clang builds. The tests and the benchmarks are configured only where GoogleTest and
# Google Benchmark are installed.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$root"

installPackages "${enginePackages[@]}" googletest libbenchmark-dev clang libclang-rt-dev clang-tidy

# tidyFile <compile database> <file>: one file's findings, held until its run ends so that the lines of runs
# at the same time never mix. clang-tidy counts the warnings that the checks leave out; the count is dropped.
tidyFile() {
    local output status=0
    output=$(clang-tidy -p "$1" --quiet "$2" 2>&1) || status=$?
    [[ -z $output ]] || grep -Ev '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' <<<"$output" || true
    return "$status"
}
export -f tidyFile

# check <preset> <folder>...: the files of the folders, with the preset's compile commands, one file a run so
# that the slow test files spread over the processors. The list has a file a line, as a name may hold blanks.
check() {
    local preset=$1 folders
    folders=$(IFS=';' && echo "${*:2}")
    cmake --preset "$preset" >/dev/null
    cmake -DBUILD="build/$preset" "-DFOLDERS=$folders" -P cmake/tidyDatabase.cmake
    xargs -d '\n' -P "$(nproc)" -n 1 bash -c 'tidyFile "$@"' tidyFile "build/$preset/tidy" <"build/$preset/tidy/files"
}

check release src tests tools bench
check fuzz tests/fuzz
echo "clang-tidy found nothing in src/, tests/, tools/ and bench/"
