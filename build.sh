#!/bin/sh
# Sets up a Debian 12 machine, builds Cardoria, and starts the game or runs every test.
#   ./build.sh play   install what is missing, build the game, start it
#   ./build.sh test   install what is missing, build the normal and the sanitizer builds,
#                     run every test of both, then give each fuzz target a short run
# Installing needs root; a machine that has every package needs nothing more.
set -eu
cd "$(dirname "$0")"

PACKAGES="g++ cmake ninja-build pkg-config libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    libsdl1.2-dev libpng-dev zlib1g-dev liblzma-dev
    libfreetype-dev fonts-dejavu-core libvorbisidec-dev libfluidsynth-dev timgm6mb-soundfont
    libopencore-amrnb-dev libvorbis-dev librsvg2-dev vorbis-tools xvfb xauth x11-utils xdotool"
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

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

# Each fuzz target runs FUZZ_SECONDS on a fresh corpus, seeded from fuzz/corpus/NAME when
# that folder exists. A fault it finds fails the run, with the end of its output. The leak
# suppressions are the tests' own: a leak of the system's Ogg decoder (the file says which).
run_fuzzers() {
    suppressions="$(pwd)/tests/leak-suppressions.txt"
    ran=0
    for fuzzer in build/fuzz/fuzz/Fuzz*; do
        [ -x "$fuzzer" ] || continue
        name=$(basename "$fuzzer")
        corpus=$(mktemp -d)
        [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus"
        echo "fuzzing $name for $FUZZ_SECONDS s"
        if ! ASAN_OPTIONS=detect_stack_use_after_return=0 LSAN_OPTIONS="suppressions=$suppressions" \
            "$fuzzer" -max_total_time="$FUZZ_SECONDS" \
            -artifact_prefix=build/fuzz/ -close_fd_mask=1 -print_final_stats=1 "$corpus" > "build/fuzz/$name.log" 2>&1; then
            tail -n 60 "build/fuzz/$name.log"
            echo "build.sh: $name found a fault" >&2
            exit 1
        fi
        grep -E '^stat::number_of_executed_units' "build/fuzz/$name.log" || true
        rm -rf "$corpus"
        ran=$((ran + 1))
    done
    echo "fuzz: $ran passed, 0 failed"
}

case "${1:-}" in
play)
    install_missing_packages
    build build/game -DCMAKE_BUILD_TYPE=Release -DCARDORIA_TESTS=OFF -DCARDORIA_BENCHMARKS=OFF
    exec build/game/game/cardoria
    ;;
test)
    install_missing_packages
    build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
    build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCARDORIA_SANITIZE=ON -DCARDORIA_BENCHMARKS=OFF
    build build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCARDORIA_FUZZ=ON \
        -DCARDORIA_TESTS=OFF -DCARDORIA_BENCHMARKS=OFF
    run_tests build/release
    run_tests build/sanitize
    run_fuzzers
    ;;
*)
    echo "usage: ./build.sh play | test" >&2
    exit 2
    ;;
esac
