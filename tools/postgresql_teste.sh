#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, on 127.0.0.1 and a free port.
#   postgresql_teste.sh inicia <pasta>  creates the cluster in a new temporary folder, starts it and
#                                       writes <pasta>/servidor ("127.0.0.1:<port>/postgres"), the
#                                       superuser's name to <pasta>/usuario and the cluster's folder
#                                       to <pasta>/dados;
#   postgresql_teste.sh para <pasta>    stops it and removes the cluster and <pasta>.
# initdb and postgres refuse to run as root: as root the cluster belongs to the user "nobody" (its
# folder is made under /tmp, where that user can reach it).
set -euo pipefail
acao=${1:-}
pasta=${2:-}
[ -n "$acao" ] && [ -n "$pasta" ] || { echo "uso: $0 inicia|para <pasta>" >&2; exit 2; }
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL não está instalado (pacote postgresql-15)." >&2; exit 1; }

como=()
dono=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    dono=nobody
    como=(runuser -u "$dono" --)
fi

case "$acao" in
    inicia)
        [ -f "$pasta/dados" ] && "$0" para "$pasta"
        mkdir -p "$pasta"
        cluster=$(mktemp -d /tmp/quelvora_pg.XXXXXX)
        echo "$cluster" >"$pasta/dados"
        [ "$(id -u)" -eq 0 ] && chown "$dono" "$cluster"
        porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
        "${como[@]}" "$bin/initdb" -N -D "$cluster/dados" -U "$dono" -A trust -E UTF8 --locale=C.UTF-8 \
            >"$cluster/initdb.log" 2>&1 || { cat "$cluster/initdb.log" >&2; exit 1; }
        "${como[@]}" "$bin/pg_ctl" -D "$cluster/dados" -l "$cluster/servidor.log" -w -t 60 \
            -o "-c listen_addresses=127.0.0.1 -p $porta -k $cluster -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=80" \
            start >/dev/null || { cat "$cluster/servidor.log" >&2; exit 1; }
        echo "127.0.0.1:$porta/postgres" >"$pasta/servidor"
        echo "$dono" >"$pasta/usuario"
        cat "$pasta/servidor"
        ;;
    para)
        if [ -f "$pasta/dados" ]; then
            cluster=$(cat "$pasta/dados")
            case "$cluster" in /tmp/quelvora_pg.*) ;; *) echo "pasta do cluster inesperada: $cluster" >&2; exit 1 ;; esac
            [ -d "$cluster/dados" ] && "${como[@]}" "$bin/pg_ctl" -D "$cluster/dados" -m immediate -w stop >/dev/null 2>&1 || true
            rm -rf "$cluster"
        fi
        rm -rf "$pasta"
        ;;
    *)
        echo "uso: $0 inicia|para <pasta>" >&2
        exit 2
        ;;
esac
