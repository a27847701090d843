#!/usr/bin/env bash
# Builds the game and starts it. Arguments are passed to chamber-run (try --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
. "$root/scripts/deps.sh"

chamber_install_packages "${CHAMBER_BUILD_PACKAGES[@]}" "${CHAMBER_RUN_PACKAGES[@]}"
dir="$root/build/play"
# Configured once; the build itself re-runs the configure step when a CMake file changed.
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHAMBER_BUILD_TESTS=OFF -DCHAMBER_BUILD_BENCH=OFF >/dev/null
fi
# Standard output is the game's own: the build's progress goes to standard error, and
# nothing at all when the game is up to date.
cmake --build "$dir" -j "$(chamber_jobs)" --target chamber-run 2>&1 \
    | { grep -v -e 'Re-checking globbed directories' -e 'no work to do' || true; } >&2
# A bare run opens the window where there is a display, else lets the bot play three
# levels headless from a fresh save folder, printing a line per level.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "No display: the bot plays 3 levels headless from a fresh save (try --screenshot shot.png for a picture)."
    save=$(mktemp -d)
    trap 'rm -rf "$save"' EXIT
    status=0
    "$dir/src/app/chamber-run" --headless --autoplay --buy --levels 3 --save-dir "$save" || status=$?
    exit "$status"
fi
exec "$dir/src/app/chamber-run" "$@"
