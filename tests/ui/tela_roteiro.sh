#!/usr/bin/env bash
# The host path as the ERP walks it: "quelvora tela" loads the library, opens the session on a fresh
# demo database and the remittance list (modal), and plays a user's session by itself:
# account -> list -> "Novo" -> detail -> add every unsent instruction -> "Gerar Arquivo" (save dialog,
# the library's own Bradesco writer) -> back to the list, which shows the file.
# Then "quelvora remessa mostrar" must list the same titles the screen showed.
set -euo pipefail
quelvora="$1"
capturas="$2"
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
"$quelvora" demo-db --db "$pasta/erp.db" >/dev/null
QT_QPA_PLATFORM=offscreen "$quelvora" tela --db "$pasta/erp.db" --roteiro --capturas "$capturas" | tee "$pasta/passos.txt"
remessa=$(sed -n 's/^remessa: //p' "$pasta/passos.txt")
"$quelvora" remessa mostrar --db "$pasta/erp.db" --remessa "$remessa" --formato csv 2>/dev/null \
    | tail -n +2 | cut -d';' -f2 | tr -d '"' > "$pasta/linhas-cli.txt"
diff "$capturas/linhas-tela.txt" "$pasta/linhas-cli.txt"
echo "mostrar: $(wc -l < "$pasta/linhas-cli.txt") linhas, as mesmas da tela"
