#!/usr/bin/env bash
# Builds the game and starts it. Arguments are passed to chamber-run (try --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
. "$root/scripts/deps.sh"

chamber_install_packages "${CHAMBER_BUILD_PACKAGES[@]}"
dir="$root/build/play"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHAMBER_BUILD_TESTS=OFF -DCHAMBER_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(chamber_jobs)" --target chamber-run
# Until the window lands, a bare run shows the game loop headless.
[ $# -gt 0 ] || set -- --headless --frames 600 --trace events
exec "$dir/src/app/chamber-run" "$@"
