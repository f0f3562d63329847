# What run.sh, test.sh and .ci/run share: installing Debian packages and building. Sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

enginePackages=(g++ cmake ninja-build libgaviotatb-dev gaviotatb zlib1g-dev)

# Installs those of the packages that are missing. A package of another architecture, such as wine32:i386,
# first has its architecture added to those that the system installs from.
installPackages() {
    if ! command -v apt-get >/dev/null; then
        echo "This is not a Debian system; assuming that it has the equivalents of: $*"
        return
    fi

    local package missing=()
    for package in "$@"; do
        dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -gt 0 ]] || return 0

    echo "Installing the missing Debian packages: ${missing[*]}"
    local asRoot=()
    [[ $EUID -eq 0 ]] || asRoot=(sudo)
    local architecture
    for package in "${missing[@]}"; do
        [[ $package == *:* ]] || continue
        architecture=${package##*:}
        if [[ $architecture != "$(dpkg --print-architecture)" ]] &&
            ! dpkg --print-foreign-architectures | grep -x "$architecture" >/dev/null; then
            echo "Adding the architecture $architecture"
            "${asRoot[@]}" dpkg --add-architecture "$architecture"
        fi
    done
    "${asRoot[@]}" apt-get update || echo "Some package lists are not up to date; trying all the same"
    "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
}

# isBuilt <preset> <target>: whether the preset's build is configured and the target up to date, saying
# nothing either way. The build is configured again after a change of the presets, which the build tool does
# not watch, and after packages were installed, as the configuration looks for some. For the rest it asks
# Ninja, which with -n builds nothing and says this when nothing is to be done.
isBuilt() {
    local folder=$root/build/$1 packages=/var/lib/dpkg/status
    [[ -e $folder/build.ninja && ! $root/CMakePresets.json -nt $folder/build.ninja ]] &&
        [[ ! $packages -nt $folder/build.ninja ]] &&
        [[ $(cmake --build "$folder" --target "$2" -- -n 2>/dev/null) == "ninja: no work to do." ]]
}

# build <preset> <target>...
build() {
    local preset=$1
    shift
    cmake -S "$root" --preset "$preset" ${ZANDOR_WARNINGS_AS_ERRORS:+-DZANDOR_WARNINGS_AS_ERRORS=ON}
    cmake --build "$root/build/$preset" --target "$@"
}
