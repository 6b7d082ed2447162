# Shared by the scripts that install what they need and build: they source it from the project's root.

# How many build jobs and tests run at once: VELMORA_JOBS, else one for each core.
jobs=${VELMORA_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "VELMORA_JOBS must be a whole number above 0, not \"$jobs\"" >&2
    exit 1
fi

# install_packages game|tests|ci|tidy|pictures: installs what is missing of the sections of packages.txt that it needs.
install_packages() {
    local sections='Build|Libraries|At run time' list missing=()
    case $1 in
        tests) sections+='|Tests' ;;
        ci) sections+='|Tests|The other checks of .ci/run' ;;
        tidy) sections+='|Tests|The tidy check' ;;
        pictures) sections+='|Pictures for the README' ;;
    esac
    list=$(awk -v wanted="$sections" '/^# / { taken = index("|" wanted "|", "|" substr($0, 3) "|") > 0; next } taken && NF' \
        packages.txt)
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: see packages.txt for what must be installed." >&2
        return
    fi
    for package in $list; do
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
    cmake --build --preset "$preset" --parallel "$jobs" --target "${@:-all}"
}
