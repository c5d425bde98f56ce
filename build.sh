#!/bin/sh
# Sets up a Debian 12 machine, builds Cardoria, and starts the game or runs every test.
#   ./build.sh play   install what is missing, build the game, start it
#   ./build.sh test   install what is missing, build the normal and the sanitizer builds,
#                     run every test of both
# Installing needs root; a machine that has every package needs nothing more.
set -eu
cd "$(dirname "$0")"

PACKAGES="g++ cmake ninja-build pkg-config libgtest-dev libbenchmark-dev"

install_missing_packages() {
    missing=""
    for package in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "build.sh: these packages are missing; run as root to install them:$missing" >&2
        exit 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

build() {
    directory=$1
    shift
    cmake -S . -B "$directory" -G Ninja "$@"
    cmake --build "$directory"
}

run_tests() {
    ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$(nproc)"
}

case "${1:-}" in
play)
    install_missing_packages
    build build/game -DCMAKE_BUILD_TYPE=Release -DCARDORIA_TESTS=OFF -DCARDORIA_BENCHMARKS=OFF
    exec build/game/device/cardoria
    ;;
test)
    install_missing_packages
    build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
    build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCARDORIA_SANITIZE=ON -DCARDORIA_BENCHMARKS=OFF
    run_tests build/release
    run_tests build/sanitize
    ;;
*)
    echo "usage: ./build.sh play | test" >&2
    exit 2
    ;;
esac
