# Sourced by play.sh and test.sh: installs the Debian packages the build needs, only
# those that are missing (needs root, or sudo, on a Debian 12 machine).
chamber_install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq || return 1
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the game needs.
CHAMBER_BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
    libsdl2-dev libgles-dev libegl-dev libstb-dev fonts-dejavu-core
)
# What drawing needs at run time where no desktop brought it: Mesa's GL ES and EGL with
# its software renderer (swrast lives in libgl1-mesa-dri).
CHAMBER_RUN_PACKAGES=(
    libgl1-mesa-dri libegl-mesa0
)
# What the tests and benchmarks need on top; the sanitizer tree is built with clang
# (its sanitizer runtimes are a package of their own).
CHAMBER_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev libbox2d-dev locales
    # The screenshot tests draw with SDL's offscreen driver; a virtual X server (which
    # refuses to start without xauth) is there for looking at the window without a desktop.
    libgl1-mesa-dri libegl-mesa0 xvfb xauth
    clang libclang-rt-14-dev
    # The level files are checked against what scripts/levels/make_levels.py writes.
    python3
    # The sound tests measure loudness with the EBU R128 meter.
    libebur128-dev
)
# The browser build: the toolchain, and node to run its tests (GoogleTest is built for it
# from the sources libgtest-dev ships; the third-party headers are the desktop's); and
# Chromium for the page test.
CHAMBER_WEB_PACKAGES=(emscripten nodejs libgtest-dev libgmock-dev nlohmann-json3-dev libstb-dev chromium)
# npm for the page test's Playwright; a Node.js that brings its own npm conflicts with the package.
command -v npm >/dev/null 2>&1 || CHAMBER_WEB_PACKAGES+=(npm)

# The number formatter is tested under a language that writes a decimal comma.
chamber_ensure_comma_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not make the de_DE.UTF-8 locale; one formatter test will skip"
}

chamber_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}
