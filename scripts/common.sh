# Shared by the scripts of this folder; sourced, not run. Leaves the shell in the project's root.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# install_packages SECTION...
# Installs what is missing from those sections of packages.txt. Needs root or sudo only when something is.
install_packages() {
    local missing=() section package
    for section; do
        while read -r package; do
            dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
        done < <(sed -n "/^\[$section\]/,/^\[/p" scripts/packages.txt | grep '^[a-z]')
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
}

# Unpacks chrony into build/chrony, where the tests look for their time server.
unpack_chrony() (
    [[ ! -x build/chrony/usr/sbin/chronyd ]] || return 0
    mkdir -p build/chrony
    cd build/chrony
    rm -f chrony_*.deb
    # A download fails when the package lists are missing or old.
    apt-get download -qq chrony 2>/dev/null || { as_root apt-get update -qq && apt-get download -qq chrony; }
    dpkg -x chrony_*.deb .
)

# compile PRESET TARGET [option for cmake...]
compile() {
    cmake --preset "$1" --log-level=WARNING ${CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON} "${@:3}" >/dev/null
    cmake --build --preset "$1" --parallel "$(nproc)" --target "$2"
}

# build TARGET
# Builds a library or the example host, with nothing that only the tests need.
build() {
    install_packages build
    compile release "$1" -DKSENV_BUILD_TESTS=OFF
}

# build_with_tests PRESET TARGET
build_with_tests() {
    install_packages build test
    compile "$1" "$2"
}
