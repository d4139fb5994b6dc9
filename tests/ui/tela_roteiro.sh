#!/usr/bin/env bash
# The host path as the ERP walks it: "quelvora tela" loads the library, opens the session on a fresh
# demo database and the remittance list (modal), and plays a user's session by itself:
# account -> list -> "Novo" -> detail -> save -> back to the list.
set -euo pipefail
quelvora="$1"
capturas="$2"
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
"$quelvora" demo-db --db "$pasta/erp.db" >/dev/null
QT_QPA_PLATFORM=offscreen "$quelvora" tela --db "$pasta/erp.db" --roteiro --capturas "$capturas"
