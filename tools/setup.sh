#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quelvora Cobrança, builds it and runs either the main job
# ("demo") or every test ("test"). Run as root (or with sudo available) from any folder.
set -euo pipefail
cd "$(dirname "$0")/.."

pacotes=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
         libgtest-dev libgmock-dev googletest libbenchmark-dev python3 libsqlite3-dev time libzip-dev)
faltam=()
for p in "${pacotes[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || faltam+=("$p"); done
if [ ${#faltam[@]} -gt 0 ]; then
    sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_="sudo"
    $sudo_ apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${faltam[@]}"
fi

preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

case "${1:-}" in
    demo)
        build/bin/quelvora demo
        ;;
    test)
        export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
        ctest --preset "$preset"
        ;;
    *)
        echo "uso: tools/setup.sh demo|test" >&2
        exit 2
        ;;
esac
