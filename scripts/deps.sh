#!/usr/bin/env bash
# Installs the Debian packages qorn builds against. Sourced by play.sh and test.sh.
# As root it runs apt-get; otherwise it prints the exact line to run and stops.
qorn_packages=(
    cmake ninja-build g++ pkg-config
    nlohmann-json3-dev   # JSON reader and writer (ordered objects for the account)
    libssl-dev           # AES-128-CBC, Base64, MD5, DES, PBKDF2 through OpenSSL EVP
    libglm-dev           # vectors, quaternions and matrices
    libcli11-dev         # command line
    libtinyxml2-dev      # XML documents for the spare utilities
    libcurl4-openssl-dev # HTTP client of the web pictures (every build, headless too)
    libgtest-dev libgmock-dev  # unit tests
    libbenchmark-dev     # bench/
    python3              # the CSV comparison benchmark
    libsdl2-dev          # desktop backend: window, input, sound, app lifecycle
    libepoxy-dev         # desktop backend: OpenGL 3.3 core entry points
    libstb-dev           # desktop backend: stb_truetype glyphs, PNG screenshots (and reading them in tests)
    fonts-dejavu-core    # desktop backend: the UI font
    fonts-noto-cjk       # desktop backend: Hangul, Kana and Han glyphs for the Asian languages
    xvfb xauth           # the screenshot test and the frame benchmark run under a virtual X server
    libgl1-mesa-dri      # Mesa's software renderer for that server
    mesa-utils           # glxgears: the frame benchmark's reference frame
)


# Extra packages a caller needs beyond the list above come as arguments.
qorn_missing() {
    local missing=()
    for p in "${qorn_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

qorn_install_deps() {
    local missing
    missing=$(qorn_missing "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "qorn: installing $missing"
        # A log of this run's own, so that no other file or link at a fixed name is written.
        local log
        log=$(mktemp "${TMPDIR:-/tmp}/qorn-apt.XXXXXX") || return 1
        if (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing) \
            >"$log" 2>&1; then
            rm -f "$log"
        else
            cat "$log"
            echo "qorn: apt-get failed (log kept in $log)"
            return 1
        fi
    else
        echo "qorn: missing packages. Run:"
        echo "  sudo apt-get install -y $missing"
        return 1
    fi
}
