#!/usr/bin/env bash
# Fails on any include that points the wrong way. docs/architecture.md has the picture.
cd "$(dirname "$0")/.." || exit 1
status=0

# forbid FOLDERS PATTERN: nothing in those folders includes a file whose name starts so.
forbid() {
    local folder
    for folder in $1; do [ -d "$folder" ] || { echo "$folder: no such folder"; status=1; }; done
    # shellcheck disable=SC2086
    grep -rnE --include='*.h' --include='*.cpp' "^#include [\"<]($2)" $1 && status=1
}

# layered ROOT LINE...: the folders of ROOT, from the top down. A folder includes nothing of the lines above its own,
# nor of another group on its line; groups are split by "|", and the folders of one group may include each other.
# Every folder of ROOT must have its place.
layered() {
    local root=$1 above='' line group folder others names words
    shift
    for line in "$@"; do
        IFS='|' read -ra groups <<<"$line"
        for group in "${groups[@]}"; do
            others=" ${line//|/ } "
            for folder in $group; do others=${others/ $folder / }; done
            read -ra words <<<"$above $others"
            names=$(IFS='|' && echo "${words[*]}")
            [ -n "$names" ] || continue
            for folder in $group; do forbid "$root/$folder" "$root/($names)/"; done
        done
        above="$above ${line//|/ }"
    done
    for folder in "$root"/*/; do
        folder=$(basename "$folder")
        [[ " $above " == *" $folder "* ]] || { echo "$root/$folder: has no place in the layers"; status=1; }
    done
}

forbid engine 'Classes/|desktop/|services/|tools/|tests/'
forbid Classes 'desktop/|services/|tools/|tests/|SDL|curl/|sys/|unistd'
forbid services 'engine/|Classes/|desktop/|tools/|tests/'
forbid desktop 'tools/|tests/'
layered Classes 'startup | comics' 'map level_screen' 'online | board levels' effects armatures foundation
layered engine 'armature | ui' 'text | particles' 'scene actions' render 'audio | net | storage | host' core
exit $status
