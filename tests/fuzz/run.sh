#!/usr/bin/env bash
# Fuzzes each door of the game for SECONDS (600 by default), all at once, under the sanitizers. Usage, from anywhere:
#   tests/fuzz/run.sh [SECONDS] [TARGET ...]        targets: store_file web_picture service_request ...
# Each target starts from its kept cases, and grows a corpus in build/fuzz/corpus/. An input that finds a fault is
# written to build/fuzz/found/TARGET/: once the fault is mended, keep it in tests/fuzz/cases/TARGET/.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
seconds=${1:-600}
shift || true

source tools/setup/packages.sh
install_packages play fuzz
cmake --preset fuzz --log-level=WARNING
cmake --build build/fuzz --target fuzz

# Stack traces name the functions only with a symbolizer.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null; then
    export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer)
fi
if [ $# -eq 0 ]; then
    set -- $(ls build/fuzz/bin | sed -n 's/^fuzz_//p')
fi
for target in "$@"; do
    mkdir -p "build/fuzz/corpus/$target" "build/fuzz/found/$target"
    cp -n tests/fuzz/cases/"$target"/* "build/fuzz/corpus/$target/"
    (cd "build/fuzz/found/$target" &&
        "../../bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 "../../corpus/$target" \
            >../"$target.log" 2>&1 && echo "$target: no fault" || echo "$target: a fault, see build/fuzz/found/$target.log") &
done
wait
