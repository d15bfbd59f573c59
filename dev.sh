#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what is missing, configures,
# builds, and then runs the program or the tests.
#   ./dev.sh run        build and start torvane (a screenshot when there is no display),
#                       installing only what that needs
#   ./dev.sh test       build and run the whole test suite
#                       (test, sanitize and fuzz build with -DTORVANE_WERROR=ON: warnings are errors)
#   ./dev.sh sanitize   the test suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./dev.sh fuzz [s]   build the libFuzzer targets with clang and run each for s seconds
#   ./dev.sh bench      build and run the benchmarks (release build), then count the
#                       instructions and allocations of single repaints under callgrind
#   ./dev.sh soak-paint [steps]  repaints with and without reuse compared over many
#                       random writes, on the meter and on the form's surface (steps per
#                       seed, default 20000)
#   ./dev.sh soak       a million random writes of the value properties against their model
#   ./dev.sh format     check that every C++ file is as .clang-format lays it out
#   ./dev.sh docs       the API reference of the installed headers, HTML in build/docs/html
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the program needs, and what the tests, tools and checks
# need besides: `run` installs only the first list.
run_packages=(build-essential cmake ninja-build pkg-config ccache
              libsdl2-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-dejavu-core libpng-dev libdeflate-dev
              libfmt-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev locales fonts-dejavu-extra fonts-urw-base35
               clang libclang-rt-14-dev xvfb xauth xdotool x11-apps x11-utils imagemagick valgrind
               doxygen qt6-base-dev ffmpeg clang-format
               qt6-declarative-dev qml6-module-qtquick qml6-module-qttest qml6-module-qtquick-window
               qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtqml-workerscript)

install_missing() { # package...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Compilations are cached (ccache, paths taken relative to this tree), so that the debug,
# sanitizer and fuzzing builds, and a second clone, rebuild only what changed.
use_compiler_cache() {
    if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
        export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=1
    fi
}

build() { # build DIR TARGET [cmake args...]
    local dir=$1 target=$2; shift 2
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)" --target "$target"
}

cmd=${1:-test}
if [ "$cmd" = run ]; then
    install_missing "${run_packages[@]}"
else
    install_missing "${run_packages[@]}" "${test_packages[@]}"
fi
use_compiler_cache
case "$cmd" in
    run)
        # A tree of its own without the test suites, which need packages run leaves out.
        build build/run torvane -DCMAKE_BUILD_TYPE=Release -DTORVANE_TESTS=OFF -DTORVANE_QT=OFF
        if [ -n "${DISPLAY:-}" ]; then
            exec build/run/demo/torvane
        else
            build/run/demo/torvane --screenshot torvane-screenshot.png
            echo "No display: wrote the window's picture to $(pwd)/torvane-screenshot.png"
        fi
        ;;
    test)
        build build/debug all -DCMAKE_BUILD_TYPE=Debug -DTORVANE_WERROR=ON
        ctest --test-dir build/debug --output-on-failure -j"$(nproc)"
        ;;
    sanitize)
        build build/asan all -DCMAKE_BUILD_TYPE=Debug -DTORVANE_SANITIZE=ON -DTORVANE_WERROR=ON
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            ctest --test-dir build/asan --output-on-failure -j"$(nproc)"
        ;;
    fuzz)
        seconds=${2:-60}
        CC=clang CXX=clang++ build build/fuzz all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_FUZZ=ON \
            -DTORVANE_WERROR=ON
        export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
        for f in build/fuzz/fuzz/fuzz_*; do
            [ -x "$f" ] || continue
            corpus=build/fuzz/corpus/$(basename "$f"); mkdir -p "$corpus"
            seeds=fuzz/seeds/$(basename "$f")
            echo "Fuzzing $(basename "$f") for ${seconds}s"
            "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" )
        done
        ;;
    soak)
        build build/release meter_tests -DCMAKE_BUILD_TYPE=Release
        TORVANE_SOAK_WRITES=1000000 build/release/tests/meter_tests --gtest_filter='Seeds/MeterValueModel.*'
        ;;
    bench)
        build build/release all -DCMAKE_BUILD_TYPE=Release
        for b in build/release/bench/bench_*; do [ -x "$b" ] && "$b"; done
        bench/paint_instructions.sh build/release
        ;;
    soak-paint)
        build build/release meter_tests -DCMAKE_BUILD_TYPE=Release
        TORVANE_PAINT_SOAK_STEPS=${2:-20000} build/release/tests/meter_tests --gtest_filter='Seeds/PaintShortcutsTest.*:Seeds/FormSurfaceTest.*'
        ;;
    format)
        git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror
        echo "Every C++ file is formatted."
        ;;
    docs)
        # Exactly the headers an installation carries, from a configured tree (no build).
        cmake -S . -B build/docs -G Ninja >/dev/null
        rm -rf build/docs/headers build/docs/html
        cmake --install build/docs --component headers --prefix build/docs/headers >/dev/null
        doxygen docs/Doxyfile
        echo "API reference: $(pwd)/build/docs/html/index.html"
        ;;
    *) echo "usage: $0 run|test|sanitize|fuzz [seconds]|bench|soak|soak-paint [steps]|format|docs" >&2; exit 2 ;;
esac
