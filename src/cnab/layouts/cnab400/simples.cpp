// The one-record-per-row writer.
#include "cnab/layouts/cnab400/simples.hpp"

namespace quelvora::cnab::cnab400 {

void gravaUmPorLinha(Geracao& g, const RegistrosSimples& r) {
    // The header takes its fields from the first row, and its line number is the fixed "1".
    g.grava(r.header, g.primeira(), "1");
    // The loop is a do-while because the current row is written before next() is called. The
    // source must therefore already stand on its first row.
    do {
        const Linha& l = g.linha();
        g.grava(r.detalhe, l, l[Col::SEQUENCIAL_LINHA]);
    } while (g.dados().next());
    // The trailer reads the first row again, and takes its line number from that row's
    // TOTAL_LINHAS column.
    g.grava(r.trailer, g.primeira(), g.primeira()[Col::TOTAL_LINHAS]);
}

LayoutEscrito layoutUmPorLinha(std::string variante, const RegistrosSimples& r) {
    LayoutEscrito l{std::move(variante), {}};
    l.linha(Papel::Header, r.header).linha(Papel::Detalhe, r.detalhe).linha(Papel::Trailer, r.trailer);
    return l;
}

std::vector<LayoutEscrito> EscritorSimples::layouts() const {
    std::vector<LayoutEscrito> v{layoutUmPorLinha("CNAB 400", m_400)};
    // The CNAB 444 records are listed only when the writer was given them.
    if (m_444 != nullptr) v.push_back(layoutUmPorLinha("CNAB 444", *m_444));
    return v;
}

void EscritorSimples::geraRegistros(Geracao& g) const {
    // Layout index 2 selects the 444 records only if they exist. Without them, every index writes
    // the 400 records.
    const bool cnab444 = m_444 != nullptr && g.contexto().rgLayout.ItemIndex == 2;
    gravaUmPorLinha(g, cnab444 ? *m_444 : m_400);
}

}  // namespace quelvora::cnab::cnab400
