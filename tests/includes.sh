#!/usr/bin/env bash
# Fails on any include that points the wrong way. docs/architecture.md has the picture.
cd "$(dirname "$0")/.." || exit 1
status=0

# forbid FOLDERS PATTERN: nothing in those folders includes a file whose name starts so.
forbid() {
    # shellcheck disable=SC2086
    grep -rnE --include='*.h' --include='*.cpp' "^#include [\"<]($2)" $1 && status=1
}

screens='Classes/(level_screen|map|comics|startup)/'
forbid engine 'Classes/|desktop/|services/|tools/|tests/'
forbid Classes 'desktop/|services/|tools/|tests/|SDL|curl/|sys/|unistd'
forbid services 'engine/|Classes/|desktop/|tools/|tests/'
forbid desktop 'tools/|tests/'
forbid 'Classes/foundation Classes/board Classes/levels Classes/effects Classes/armatures' "$screens"
exit $status
