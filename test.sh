#!/usr/bin/env bash
# ./test.sh        installs what is missing, then builds and runs the tests
# ./test.sh all    also does so with the sanitizers, builds and tests all eight programs, and runs each fuzzer for
#                  a few seconds
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
cd "$root"

testPackages=("${enginePackages[@]}" googletest polyglot)
allPackages=("${testPackages[@]}" libbenchmark-dev g++-multilib qemu-user
             g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 wine32:i386 clang libclang-rt-dev)

programs64=(zandor64 zandor64-generic zandor64-ssse3)

# The 32-bit Wine is slower: with more end-to-end tests at once, the test of many threads outruns its time limit.
testsAtOnceUnder32BitWine=4

# The unit tests whose subject depends on the system or on the word size.
windowsLayers=(util platform chess tables syzygy treelog)
layers32Bit=(util chess treelog)

heading() {
    printf '\n=== %s (at %d s)\n' "$1" "$SECONDS"
}

# runTests <preset> [option of ctest]...
runTests() {
    ctest --preset "$1" --parallel "$(nproc)" "${@:2}"
}

# The words as a shell reads them back, each in single quotes: for paths with blanks or quotes.
shellQuoted() {
    local word quoted=()
    for word in "$@"; do
        quoted+=("'${word//\'/\'\\\'\'}'")
    done
    echo "${quoted[*]}"
}

# testProgram <tests at a time> <command line>...
# Runs the end-to-end tests against the program that the command line starts.
testProgram() {
    heading "End to end: ${*:2}"
    ZANDOR_COMMAND=$(shellQuoted "${@:2}") ctest --preset release --label-regex e2e --parallel "$1"
}

# checkPopulationCount <folder> <extension> <program>...
# The generic program counts bits in software; every other one has the processor do it.
checkPopulationCount() {
    local folder=$1 extension=$2 program count
    for program in "${@:3}"; do
        count=$(objdump --disassemble "$folder/$program$extension" | awk '/\tpopcnt/ { n++ } END { print n + 0 }')
        echo "$program$extension holds $count population-count instructions"
        if [[ $program == *generic ]]; then [[ $count -eq 0 ]]; else [[ $count -gt 0 ]]; fi
    done
}

# Wine gets a configuration of its own, and a server that stays up between the programs.
startWine() {
    export WINEPREFIX=$root/build/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
    mkdir -p "$WINEPREFIX"
    trap 'wineserver --kill || true' EXIT
    wineserver --kill || true
    wineserver --persistent </dev/null >/dev/null 2>&1
    wineboot </dev/null >/dev/null 2>&1
}

testLinuxPrograms() {
    heading "The Linux programs"
    build release all "${layers32Bit[@]/%/Tests32}"
    for layer in "${layers32Bit[@]}"; do
        qemu-i386 "build/release/tests/${layer}Tests32" --gtest_brief=1
    done
    checkPopulationCount build/release "" "${programs64[@]}" zandor32

    # One program is tested from a folder whose name has a blank, a quote and a letter outside ASCII, as a
    # user's folder may. The client that the tests start takes its engine's command line apart at blanks.
    local awkwardFolder="build/release/chemin d'échecs"
    mkdir -p "$awkwardFolder"
    cp build/release/zandor64-generic "$awkwardFolder/"
    testProgram "$(nproc)" "$root/$awkwardFolder/zandor64-generic"

    testProgram "$(nproc)" "$root/build/release/zandor64-ssse3"
    testProgram "$(nproc)" qemu-i386 "$root/build/release/zandor32"
}

testWindowsPrograms() {
    heading "The Windows programs"
    build windows32 zandor32 "${windowsLayers[@]/%/Tests}"
    build windows64 all "${windowsLayers[@]/%/Tests}"
    startWine
    local bits
    for bits in 64 32; do
        for layer in "${windowsLayers[@]}"; do
            wine "build/windows$bits/tests/${layer}Tests.exe" --gtest_brief=1
        done
    done
    checkPopulationCount build/windows64 .exe "${programs64[@]}"
    checkPopulationCount build/windows32 .exe zandor32
    for program in "${programs64[@]}"; do
        testProgram "$(nproc)" wine "$root/build/windows64/$program.exe"
    done
    testProgram "$testsAtOnceUnder32BitWine" wine "$root/build/windows32/zandor32.exe"
}

# A chroot that mounts no /sys, as some package builders set up, tells no processor topology: the tests run
# once so, in a mount namespace of their own where /sys is an empty folder.
testWithoutSys() {
    heading "The tests of the release build, with /sys hidden"
    local hideSys='mount -t tmpfs none /sys' namespaces=(--mount)
    # Without root, a user namespace gives the right to mount in it, where the system allows one.
    unshare "${namespaces[@]}" sh -c "$hideSys" 2>/dev/null || namespaces=(--user --map-root-user --mount)
    if ! unshare "${namespaces[@]}" sh -c "$hideSys" 2>/dev/null; then
        echo "Skipped: this system lets no process mount a folder of its own over /sys"
        return
    fi
    unshare "${namespaces[@]}" sh -c "$hideSys && exec ctest --preset release --parallel $(nproc)"
}

# With its program built, ./run.sh starts it at once: the engine's lines on standard output, nothing else on
# either.
testRunScript() {
    heading "./run.sh with nothing to build"
    local errors=build/release/runScriptErrors.txt output status=0
    output=$(echo uci | ./run.sh 2>"$errors") || status=$?
    if [[ $status -ne 0 || -s $errors || $output != "id name Zandor "* ]]; then
        printf 'It ended with status %d. Standard output began with:\n%s\nStandard error:\n' "$status" \
            "${output:0:200}"
        cat "$errors"
        return 1
    fi
    echo "It started the engine and said nothing of its own"
}

testPreset() {
    heading "The tests of the $1 build"
    build "$1" allTests
    runTests "$1"
}

case "$*" in
"")
    installPackages "${testPackages[@]}"
    testPreset release
    testRunScript
    ;;
all)
    installPackages "${allPackages[@]}"
    testPreset release
    testRunScript
    testWithoutSys
    testLinuxPrograms
    testWindowsPrograms
    testPreset asan
    testPreset tsan
    testPreset fuzz
    ;;
*)
    echo "Usage: $0 [all]" >&2
    exit 2
    ;;
esac
heading "All tests passed"
