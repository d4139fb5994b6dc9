#!/usr/bin/env bash
# The installed package as an ERP's build meets it: "cmake --install" into a temporary prefix, then
# the example host (examples/host) configured with find_package(Quelvora), built, and run: it writes
# the Itaú remittance of the golden case and reads a Bradesco return. pkg-config finds the package too.
set -euo pipefail
build=$1 fonte=$2
prefixo=$(mktemp -d)
trap 'rm -rf "$prefixo"' EXIT
cmake --install "$build" --prefix "$prefixo" >/dev/null
libdir=$(ls -d "$prefixo"/lib*/ | head -1)
for f in libquelvora.so libquelvora.so.0 libquelvora_hospedeiro.a pkgconfig/quelvora.pc cmake/Quelvora/QuelvoraConfig.cmake; do
    [ -e "$libdir/$f" ] || { echo "não instalado: $f"; exit 1; }
done
[ -x "$prefixo/bin/quelvora" ] && [ -f "$prefixo/include/quelvora/quelvora.h" ] &&
    [ -f "$prefixo/share/bash-completion/completions/quelvora" ] && [ -s "$prefixo/share/man/man1/quelvora.1" ] || { echo "ferramenta, cabeçalhos, completação ou manual ausentes"; exit 1; }
inc=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --variable=includedir quelvora)
[ "$(realpath "$inc")" = "$(realpath "$prefixo/include")" ] || { echo "pkg-config: includedir $inc"; exit 1; }
export QUELVORA_CONFIG=/nonexistent/quelvora.conf
"$prefixo/bin/quelvora" --versao
cmake -S "$fonte/examples/host" -B "$prefixo/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefixo" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=$(command -v ccache || true) >/dev/null
cmake --build "$prefixo/build" >/dev/null
"$prefixo/bin/quelvora" demo-db --db "$prefixo/erp.db" --titulos 2 >/dev/null
"$prefixo/build/hospedeiro" "$prefixo/erp.db" "$prefixo/itau.rem" \
    "$fonte/tests/data/retorno/bancos/kivanio__brcobranca__bradesco__CNAB400BRADESCO.RET"
cmp "$prefixo/itau.rem" "$fonte/tests/golden/ex_gera_remessa_cobranca_itau/q_arquivo_itau/esperado.rem"
