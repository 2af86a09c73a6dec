# Sourced by ./play and ./check, from the root of the project.

# Installs those packages of the named sections of packages.txt that are missing.
install_packages() {
    local wanted missing sudo=()
    wanted=$(awk -v sections=" $* " '
        /^\[/ { take = index(sections, " " substr($0, 2, length($0) - 2) " "); next }
        take && /^[a-z]/' packages.txt)

    if ! command -v dpkg-query >/dev/null; then
        echo "This is no Debian system: please make sure that what packages.txt lists is installed." >&2
        return
    fi
    # shellcheck disable=SC2086
    missing=$(grep -vxFf <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
        sed -n 's/^installed //p') <<<"$wanted" | xargs) || true
    [ -n "$missing" ] || return 0

    echo "Installing the missing packages: $missing" >&2
    if [ "$(id -u)" != 0 ]; then
        echo "That needs administrator rights, so sudo may ask for your password." >&2
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update >&2
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing >&2
}
