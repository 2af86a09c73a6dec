#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of the check build, and fails on any finding.
# Usage, from anywhere:
#   tools/tidy/run.sh [FOLDER ...]        only the sources below those folders (a header is read with its sources)
# A whole run takes some minutes: while you work, name the folders that you changed.
# TIDY_JOBS=N runs N clang-tidy processes at once (the default: one a core).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."

source tools/setup/packages.sh
install_packages play check tidy
# Generated sources must exist before clang-tidy reads what includes them.
cmake --preset check --log-level=WARNING
cmake --build build

root=$(pwd)
files=()
if [ $# -eq 0 ]; then
    set -- Classes desktop engine services tests tools
fi
for folder in "$@"; do
    files+=("$root/${folder%/}/")
done

# The build's flags are g++'s; clang does not know some of its warnings.
run-clang-tidy-19 -p build -quiet -j "${TIDY_JOBS:-$(nproc)}" -warnings-as-errors='*' \
    -extra-arg=-Wno-unknown-warning-option "${files[@]/#/^}"
