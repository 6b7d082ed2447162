# Shared by run.sh and test.sh, which source it from the project's root.

# install_packages game|tests
install_packages() {
    local list missing=()
    if [[ $1 == tests ]]; then list=$(cat packages.txt); else list=$(sed '/^# Tests only/,$d' packages.txt); fi
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: see packages.txt for what must be installed." >&2
        return
    fi
    for package in $(grep -v '^#' <<<"$list"); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing missing packages: ${missing[*]}"
    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    cmake --build --preset "$preset" --target "${@:-all}"
}
