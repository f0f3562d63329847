#!/usr/bin/env bash
# Installs what is missing, builds zandor64 and starts it with the arguments. Try ./run.sh txt.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

# Standard input and output belong to the engine. Installing and building are told on standard error; when
# the program is up to date, nothing is, and it starts at once.
if ! isBuilt release zandor64; then
    {
        installPackages "${enginePackages[@]}"
        build release zandor64
    } </dev/null >&2
fi

exec "$root/build/release/zandor64" "$@"
