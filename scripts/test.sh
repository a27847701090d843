#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a release tree and an
# AddressSanitizer + UndefinedBehaviorSanitizer tree. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
. "$root/scripts/deps.sh"

chamber_install_packages "${CHAMBER_BUILD_PACKAGES[@]}" "${CHAMBER_TEST_PACKAGES[@]}"
chamber_ensure_comma_locale
jobs=$(chamber_jobs)

run_tree() {
    local name=$1
    shift
    local dir="$root/build/$name"
    echo "== $name: configure"
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    echo "== $name: build"
    cmake --build "$dir" -j "$jobs"
    echo "== $name: test"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_tree release -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_tree sanitize -DCMAKE_BUILD_TYPE=Debug -DCHAMBER_SANITIZE=ON -DCHAMBER_BUILD_BENCH=OFF
echo "== all tests passed in both trees"
