// The one-record-per-row writer.
#include "cnab/layouts/cnab400/simples.hpp"

namespace quelvora::cnab::cnab400 {

void gravaUmPorLinha(Geracao& g, const RegistrosSimples& r) {
    g.grava(r.header, g.primeira(), "1");
    do {
        const Linha& l = g.linha();
        g.grava(r.detalhe, l, l[Col::SEQUENCIAL_LINHA]);
    } while (g.dados().next());
    g.grava(r.trailer, g.primeira(), g.primeira()[Col::TOTAL_LINHAS]);
}

void EscritorSimples::geraRegistros(Geracao& g) const {
    const bool cnab444 = m_444 != nullptr && g.contexto().rgLayout.ItemIndex == 2;
    gravaUmPorLinha(g, cnab444 ? *m_444 : m_400);
}

}  // namespace quelvora::cnab::cnab400
