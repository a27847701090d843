#!/usr/bin/env bash
# Serves a built page folder on 127.0.0.1 (a free port) and plays it in Debian's headless
# Chromium through Playwright (playwright-core from npm, installed once into TOOLS).
# Usage: run-page-test.sh WEB_FOLDER TOOLS_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
web=$1
tools=$2
playwright_version=1.66.1

for need in /usr/bin/chromium node npm python3; do
    command -v "$need" >/dev/null 2>&1 || { echo "the page test needs $need (scripts/deps.sh installs it)" >&2; exit 1; }
done
if [ ! -f "$tools/node_modules/playwright-core/package.json" ]; then
    mkdir -p "$tools"
    [ -f "$tools/package.json" ] || echo '{"private": true}' >"$tools/package.json"
    (cd "$tools" && npm install --no-audit --no-fund --silent "playwright-core@$playwright_version")
fi

rm -f "$tools/page-test.log"
log=$(mktemp)
python3 "$root/scripts/web_server.py" "$web" --host 127.0.0.1 --port 0 >"$log" 2>&1 &
server=$!
# The page test stops the server itself, to play offline.
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
url=""
for _ in $(seq 1 100); do
    url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$log" || true)
    [ -n "$url" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.1
done
[ -n "$url" ] || { echo "the server did not start" >&2; cat "$log" >&2; exit 1; }
echo "serving $web at $url"
# The frame rate line also goes beside the tools, for the test command to show: a test
# that passes has its output kept quiet.
NODE_PATH="$tools/node_modules" node "$here/page-test.mjs" "$url" "$root/content" "$server" | tee "$tools/page-test.log"
