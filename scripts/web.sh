#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly and WebGL 2, with Debian's emscripten)
# and serves it on this machine, saying where to open it.
#
#   scripts/web.sh                 build, then serve on http://127.0.0.1:8000/
#   scripts/web.sh --port 9000     another port (0: any free one)
#   scripts/web.sh --host 0.0.0.0  offer it to a phone on the same network as well
#   scripts/web.sh --build-only    build into build/web/ and stop
#
# Installs emscripten and what the build needs when they are missing (Debian packages).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
. "$root/scripts/deps.sh"

usage() { sed -n '5,9s/^# \{0,1\}//p' "$0"; }

port=8000
host=127.0.0.1
build_only=0
while [ $# -gt 0 ]; do
    case $1 in
        --port) [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }; port=$2; shift 2 ;;
        --port=*) port=${1#--port=}; shift ;;
        --host) [ $# -ge 2 ] || { echo "web.sh: --host needs an address" >&2; exit 2; }; host=$2; shift 2 ;;
        --host=*) host=${1#--host=}; shift ;;
        --build-only) build_only=1; shift ;;
        -h|--help) usage; exit 0 ;;
        *) echo "web.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    esac
done
if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -gt 65535 ]; then
    echo "web.sh: --port wants a number from 0 to 65535, not '$port'" >&2
    exit 2
fi
if [ -z "$host" ]; then
    echo "web.sh: --host wants an address (0.0.0.0 for every interface)" >&2
    exit 2
fi

# The browser tree is the test command's too, configured alike; only the browser the page
# test plays in is not needed here.
packages=()
for p in "${CHAMBER_WEB_PACKAGES[@]}"; do
    [ "$p" = chromium ] || packages+=("$p")
done
chamber_install_packages "${CHAMBER_BUILD_PACKAGES[@]}" "${packages[@]}"
# emcc's own modules (acorn ...) are Debian's node packages, outside node's default path.
export NODE_PATH=/usr/share/nodejs

tree="$root/build/wasm"
out="$root/build/web"
if [ ! -f "$tree/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    emcmake cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
fi
cmake --build "$tree" --target chamber-run-page -j "$(chamber_jobs)"

# The served folder holds the page and nothing else: the tree's web/ folder is the page's
# files, the manifest's icons and the worker that keeps them, all the build writes there.
rm -rf "$out"
mkdir -p "$out"
cp "$tree/web/"* "$out/"
if [ "$build_only" -eq 1 ]; then
    echo "Chamber Run for the browser is in ${out#"$root/"}/ (serve it with scripts/web.sh)"
    exit 0
fi
exec python3 "$root/scripts/web_server.py" "$out" --host "$host" --port "$port"
