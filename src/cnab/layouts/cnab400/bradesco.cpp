// The Bradesco family's writer: header, detail (with its CNAB 444 key), the extra records of the
// members that have them, and the trailer, numbered by the query or by the writer's own counter.
#include "cnab/layouts/cnab400/bradesco.hpp"

#include <optional>

#include "cnab/layouts/cnab400/bradesco_registros.hpp"
#include "quelvora/erros.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::bradesco {
namespace {

using C = Col;
using namespace registros;

}  // namespace

// ---- the family's writer ------------------------------------------------------------------------

std::vector<LayoutEscrito> EscritorBradesco::layouts() const {
    // Lists the lines a member can write, in file order: header, detail, the detail again with the
    // 401-444 invoice key when cnab444 is set, type 4, type 7 as the guarantor address completed
    // by contaTipo7, then trailer.
    const Membro& m = m_membro;
    LayoutEscrito l{m.cnab444 ? "CNAB 400/444" : "CNAB 400", {}};
    l.linha(Papel::Header, m.header).linha(Papel::Detalhe, m.detalhe);
    if (m.cnab444) l.linha(Papel::Detalhe, m.detalhe, &kChaveNfe444);
    if (m.tipo4) l.linha(Papel::Complemento, kNotaTipo4);
    if (m.tipo7) l.linha(Papel::Complemento, kEnderecoTipo7, &m.contaTipo7);
    l.linha(Papel::Trailer, m.trailer);
    if (m.nossoNumeroBradesco) l.nossoNumero.push_back(kNossoNumero);
    return {l};
}

void EscritorBradesco::geraRegistros(Geracao& g) const {
    const Membro& m = m_membro;
    const bool contador = m.numeracao == Numeracao::Contador;

    // The guarantor's address is read once, before the header, for the first row's guarantor.
    std::optional<MemoryRowSource> garantidor;
    // The query runs once, with the first row's guarantor CPF/CNPJ. Its row is kept only when
    // address, CEP, city and UF together are not blank after trimming; otherwise no type 7 record
    // is written for any title.
    if (m.tipo7) {
        RowSource* q = g.contexto().Q_BradescoRegistro7;
        if (q == nullptr) throw ErroLayout("A consulta Q_BradescoRegistro7 não foi aberta para " + std::string(nome()) + ".");
        q->close();
        q->setParam("CNPJ", g.primeira()[C::CPF_CNPJ_AVALISTA]);
        q->open();
        if (q->first()) {
            const Linha e(*q);
            std::string texto(e[C::endereco]);
            texto.append(e[C::cep]).append(e[C::cidade]).append(e[C::uf]);
            if (!texto::Apara(texto).empty()) garantidor.emplace(MemoryRowSource::snapshot(*q));
        }
    }
    std::optional<Linha> endereco;
    if (garantidor) {
        garantidor->first();
        endereco.emplace(*garantidor);
    }

    // Under Consulta the header is always "1" and each detail takes its row's SEQUENCIAL_LINHA,
    // while type 4 and type 7 records always take the writer's counter.
    g.grava(m.header, g.primeira(), contador ? g.proximaLinha() : "1");
    // This is a do-while, so the current row is written before next() is called, and the data
    // source must already stand on the first title.
    do {
        const Linha& l = g.linha();
        const bool layout444 = l.inteiro(C::LAYOUT_REMESSA) == 2;
        const std::string_view numero = contador ? g.proximaLinha() : l[C::SEQUENCIAL_LINHA];
        // Both parts share one sequence number and make one 444-character line. Only rows with
        // LAYOUT_REMESSA 2 get it, and those rows skip type 4.
        if (m.cnab444 && layout444) g.grava({{m.detalhe, l, numero}, {kChaveNfe444, l, numero}});
        else g.grava(m.detalhe, l, numero);
        if (m.tipo4 && !l.nulo(C::NOTA_SAIDA) && !layout444) g.grava(kNotaTipo4, l, g.proximaLinha());
        if (endereco) {
            const std::string_view n7 = g.proximaLinha();
            g.grava({{kEnderecoTipo7, *endereco, n7}, {m.contaTipo7, l, n7}});
        }
    } while (g.dados().next());
    g.grava(m.trailer, g.primeira(), contador ? g.proximaLinha() : g.primeira()[C::TOTAL_LINHAS]);
}

}  // namespace quelvora::cnab::cnab400::bradesco
