#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quelvora Cobrança, builds it and runs either the main job
# ("demo") or every test ("test"). Run as root (or with sudo available) from any folder.
#
# "test" runs, one stage after the other, printing each stage's time:
#   1. the build and the whole CTest suite (warnings are errors under CI=true);
#   2. a second build tree with clang's AddressSanitizer and UndefinedBehaviorSanitizer, running the
#      tests that need no screen (CTest label "sem_tela"), leak checking on;
#   3. the fuzz targets of that tree (return readers, context files), each for QUELVORA_FUZZ_SEGUNDOS
#      seconds (45 by default) from the seed corpus in tests/fuzz/corpus; a crash fails the run;
#   4. the database tests on a PostgreSQL cluster the tests start on 127.0.0.1 (as the user "nobody"
#      when run as root) and the concurrency cases of separate processes on both back ends (CTest
#      labels "postgresql" and "concorrencia", left out of stage 1).
# QUELVORA_ETAPAS="1" (or "1 3", ...) runs only the stages named.
set -euo pipefail
cd "$(dirname "$0")/.."

pacotes=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
         libgtest-dev libgmock-dev googletest libbenchmark-dev python3 libsqlite3-dev time libzip-dev
         clang libclang-rt-14-dev ccache postgresql-15 postgresql-15-orafce libqt6sql6-psql nlohmann-json3-dev
         libsimdjson-dev qt6-translations-l10n)
faltam=()
for p in "${pacotes[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || faltam+=("$p"); done
if [ ${#faltam[@]} -gt 0 ]; then
    sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_="sudo"
    $sudo_ apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${faltam[@]}"
fi

# At most one compiler per core; ccache keeps rebuilds of unchanged files short.
jobs=$(nproc)
lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

preset=default
[ "${CI:-}" = "true" ] && preset=ci

etapa() {  # etapa <name> <command...>: runs a stage and prints its time
    local nome=$1 inicio=$SECONDS
    shift
    echo "== etapa: $nome"
    "$@"
    echo "== etapa $nome: $((SECONDS - inicio)) s"
}

compila() {
    cmake --preset "$preset" "${lancador[@]}" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
}

testa() {
    export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
    ctest --preset "$preset" -LE "postgresql|concorrencia"
}

# The PostgreSQL stand-in of the ERP's server and the cases of concurrent processes.
postgresql() {
    ctest --preset "$preset" -L "postgresql|concorrencia"
}

# The tests that need no screen, and the fuzz targets, under the sanitizers.
sanitizadores() {
    cmake -S . -B build-sanitizadores -G Ninja "${lancador[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUELVORA_SANITIZERS=ON -DQUELVORA_BENCH=OFF >/dev/null
    cmake --build build-sanitizadores -j "$jobs" --target unit_tests leitores_tests sessao_retorno_tests \
        golden_tests sessao_tests fuzz_leitores fuzz_contexto
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-sanitizadores -L sem_tela -j "$jobs" --output-on-failure
}

fuzz() {
    local segundos=${QUELVORA_FUZZ_SEGUNDOS:-45} alvo corpus registro binario rc
    for alvo in leitores contexto; do
        binario=$PWD/build-sanitizadores/bin/fuzz_$alvo
        corpus=$(mktemp -d)
        registro=$(mktemp)
        cp tests/fuzz/corpus/"$alvo"/* "$corpus"/
        rc=0
        (cd "$corpus" && ASAN_OPTIONS=detect_leaks=1 "$binario" -max_total_time="$segundos" -timeout=20 \
            -rss_limit_mb=4096 -print_final_stats=1 "$corpus") >"$registro" 2>&1 || rc=$?
        echo "fuzz_$alvo: $(grep -E '^stat::number_of_executed_units' "$registro" | awk '{print $2}') execuções em $segundos s"
        if [ "$rc" -ne 0 ]; then
            tail -60 "$registro"
            rm -rf "$corpus" "$registro"
            return 1
        fi
        rm -rf "$corpus" "$registro"
    done
}

case "${1:-}" in
    demo)
        compila
        build/bin/quelvora demo
        ;;
    test)
        etapas=${QUELVORA_ETAPAS:-"1 2 3 4"}
        [[ " $etapas " == *" 1 "* ]] && { etapa compilacao compila; etapa testes testa; }
        [[ " $etapas " == *" 2 "* ]] && etapa sanitizadores sanitizadores
        [[ " $etapas " == *" 3 "* ]] && etapa fuzzing fuzz
        [[ " $etapas " == *" 4 "* ]] && etapa postgresql postgresql
        true
        ;;
    *)
        echo "uso: tools/setup.sh demo|test" >&2
        exit 2
        ;;
esac
