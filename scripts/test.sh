#!/usr/bin/env bash
# Builds and runs the whole test suite in three trees: a release tree with GCC, the
# browser build (the same tree compiled to WebAssembly with Debian's emscripten, its
# suites run under node) and an AddressSanitizer + UndefinedBehaviorSanitizer tree with
# clang. Warnings are errors everywhere. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
. "$root/scripts/deps.sh"

chamber_install_packages "${CHAMBER_BUILD_PACKAGES[@]}" "${CHAMBER_TEST_PACKAGES[@]}" "${CHAMBER_WEB_PACKAGES[@]}"
chamber_ensure_comma_locale
jobs=$(chamber_jobs)

# ccache speeds up a second run when it is installed; nothing needs it.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

started=$SECONDS
took() { echo "== $1 took $((SECONDS - $2)) s"; }

# run_tree NAME [CONFIGURE WRAPPER...] -- [CMAKE ARGS...]
run_tree() {
    local name=$1
    shift
    local wrapper=()
    while [ "$1" != "--" ]; do
        wrapper+=("$1")
        shift
    done
    shift
    local dir="$root/build/$name"
    local start=$SECONDS
    echo "== $name: configure"
    "${wrapper[@]}" cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@"
    echo "== $name: build"
    cmake --build "$dir" -j "$jobs"
    echo "== $name: test"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    took "$name" "$start"
}

run_tree release -- -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc

# emcc's own modules (acorn ...) are Debian's node packages, outside node's default path.
# Node 20 runs this toolchain's output only without its own fetch (emcmake's default
# emulator flag is one Node 20 refuses).
NODE_PATH=/usr/share/nodejs run_tree wasm emcmake -- -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"
# The page itself (built, served, played in Chromium: tests/web) is one of its tests.
grep -h "frames per second" "$root/build/wasm/web-tools/page-test.log" 2>/dev/null | sed 's/^/== the browser page: /' || true

# The sanitizer tree's libraries are optimised a little and carry line tables only (what
# the sanitizers advise for speed; a report still names every frame's file and line):
# the tests run several times faster than at -O0. The test programs' own files stay at
# -O0, which compiles them at a fraction of the cost and keeps each test as written.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_tree sanitize -- -DCMAKE_BUILD_TYPE=Debug -DCHAMBER_SANITIZE=ON -DCHAMBER_BUILD_BENCH=OFF \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" \
    -DCHAMBER_TEST_OPTIONS=-O0
took "the whole test command" "$started"
echo "== all tests passed in the release, browser and sanitizer trees"
