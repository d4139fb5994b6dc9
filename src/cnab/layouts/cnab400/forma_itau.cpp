// The Itaú-style writer with extra records.
#include "cnab/layouts/cnab400/forma_itau.hpp"

namespace quelvora::cnab::cnab400::forma_itau {

// Lists the file's record lines in writing order: header, detail, the detail paired with its
// 401-444 stretch when one is set, each set extra as a complement, then trailer.
std::vector<LayoutEscrito> EscritorFormaItau::layouts() const {
    const Membro& m = m_membro;
    LayoutEscrito l{m.detalhe444 != nullptr ? "CNAB 400/444" : "CNAB 400", {}};
    l.linha(Papel::Header, m.header).linha(Papel::Detalhe, m.detalhe);
    if (m.detalhe444 != nullptr) l.linha(Papel::Detalhe, m.detalhe, m.detalhe444);
    for (const Extra& e : m.extras)
        if (e.registro != nullptr) l.linha(Papel::Complemento, *e.registro);
    l.linha(Papel::Trailer, m.trailer);
    return {l};
}

void EscritorFormaItau::geraRegistros(Geracao& g) const {
    const Membro& m = m_membro;
    // With the counter on, the header takes the counter's first number; otherwise it is always
    // "1".
    g.grava(m.header, g.primeira(), m.contador ? g.proximaLinha() : "1");
    // The loop writes the current row before calling next(), so the first row is read before any
    // advance.
    do {
        const Linha& l = g.linha();
        const std::string_view numero = m.contador ? g.proximaLinha() : l[Col::SEQUENCIAL_LINHA];
        // A row with LAYOUT_REMESSA 2 gets the detail and its 444 stretch together under one
        // number.
        if (m.detalhe444 != nullptr && l.inteiro(Col::LAYOUT_REMESSA) == 2)
            g.grava({{m.detalhe, l, numero}, {*m.detalhe444, l, numero}});
        else
            g.grava(m.detalhe, l, numero);
        for (const Extra& e : m.extras)
            if (e.registro != nullptr && (e.quando == nullptr || e.quando(l))) g.grava(*e.registro, l, g.proximaLinha());
    } while (g.dados().next());
    // The trailer takes the next counter value, or the first row's TOTAL_LINHAS.
    g.grava(m.trailer, g.primeira(), m.contador ? g.proximaLinha() : g.primeira()[Col::TOTAL_LINHAS]);
}

}  // namespace quelvora::cnab::cnab400::forma_itau
