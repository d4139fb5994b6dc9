// The Banco do Brasil writers: the reference, the CBR641 variant and the FIDCS Exodus factoring
// (Banco do Brasil format through the factoring: type 1 detail, no fine record, query numbering,
// the Bradesco discount rule).
#include "cnab/layouts/cnab400/brasil.hpp"

#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/bradesco_regras.hpp"
#include "cnab/layouts/cnab400/brasil_registros.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::brasil {

// Checks the agreement once, from the current first row, then the protest days of each row,
// including that first one, before any record is written. A throw here stops generation.
void EscritorBrasil::valida(const TF_ArquivoRemessaDetalhe&, RowSource& dados) const {
    const Linha l(dados);
    verificaConvenio(l);
    do verificaProtesto(l);
    while (dados.next());
}

// The type 5 fine record is listed only for members that write it.
std::vector<LayoutEscrito> EscritorBrasil::layouts() const {
    const Membro& m = m_membro;
    LayoutEscrito l{"CNAB 400", {}};
    l.linha(Papel::Header, m.header).linha(Papel::Detalhe, m.detalhe);
    if (m.tipo5) l.linha(Papel::Complemento, m.multa);
    l.linha(Papel::Trailer, m.trailer);
    return {l};
}

// With contador, every written line takes the next number, so two registrations with fines give
// header 1, detail 2, fine 3, detail 4, fine 5, trailer 6. Without it, the header is "1", details
// use SEQUENCIAL_LINHA and the trailer uses TOTAL_LINHAS of the first row.
void EscritorBrasil::geraRegistros(Geracao& g) const {
    const Membro& m = m_membro;
    g.grava(m.header, g.primeira(), m.contador ? g.proximaLinha() : "1");
    do {
        const Linha& l = g.linha();
        g.grava(m.detalhe, l, m.contador ? g.proximaLinha() : l[Col::SEQUENCIAL_LINHA]);
        // The fine record follows only registrations, meaning instruction code 1.
        if (m.tipo5 && regras::codigoInstrucao(l) == 1) g.grava(m.multa, l, g.proximaLinha());
    } while (g.dados().next());
    g.grava(m.trailer, g.primeira(), m.contador ? g.proximaLinha() : g.primeira()[Col::TOTAL_LINHAS]);
}

namespace {

// The reference keeps the defaults, so tipo5 and contador are both true.
constexpr Membro kBrasil{.header = kHeader, .detalhe = kDetalhe, .multa = kMulta, .trailer = kTrailer};

// CBR641 blanks the title prefix, changes the collecting agency, and widens address to 40 and
// neighbourhood to 12 over the former blank span 312-326.
constexpr Membro kBrasilCbr641{
    .header = kHeader,
    .detalhe = patch(kDetalhe, {
        brancos( 89,  3),                                       // 089-091 prefixo do título
        lit(143, "0000"),                                       // 143-146 agência cobradora
        brancos(147,  1),                                       // 147     dígito da agência cobradora
        espaco(275, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),  // 275-314 endereço do sacado
        espaco(315, 12, col(C::BAIRRO_CLIENTE), kTexto, 12),    // 315-326 bairro do sacado
    }),
    .multa = kMulta,
    .trailer = kTrailer};

// Exodus writes a type 1 detail with Bradesco's discount and abatement rules, no fine record, and
// the query's own line numbers.
constexpr Membro kFidcsExodus{
    .header = kHeader,
    .detalhe = patch(kDetalhe, {
        lit(  1, "1"),                                          // 001     tipo de registro
        zero( 180, 13, calc("desconto", bradesco::desconto)),   // 180-192 valor do desconto
        zero( 206, 13, calc("abatimento", bradesco::abatimento)),  // 206-218 valor do abatimento
    }),
    .multa = kMulta,
    .trailer = kTrailer,
    .tipo5 = false,
    .contador = false};

constexpr std::string_view kBrasilPalavra = "o Banco do Brasil";

}  // namespace
}  // namespace quelvora::cnab::cnab400::brasil

namespace quelvora::cnab::exportados {
namespace {
using cnab400::brasil::EscritorBrasil;
// Each writer keeps a reference to its Membro, which is a namespace-scope constant with static
// storage duration.
const EscritorBrasil kBrasilW{"ex_gera_remessa_cobranca_brasil", {kCnab400, cnab400::brasil::kBrasilPalavra},
                              cnab400::brasil::kBrasil};
const EscritorBrasil kBrasilCbr641W{"ex_gera_remessa_cobranca_brasil_cbr641_7pos",
                                    {kCnab400, cnab400::brasil::kBrasilPalavra}, cnab400::brasil::kBrasilCbr641};
const EscritorBrasil kFidcsExodusW{"ex_gera_remessa_cobranca_fidcs_exodus",
                                   {kCnab400, "o Banco do Brasil com a utilização da Factoring FIDCS EXODUS",
                                    "o Banco do Brasil utilizando a Factoring FIDCS EXODUS"},
                                   cnab400::brasil::kFidcsExodus};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_brasil = kBrasilW;
const Escritor& ex_gera_remessa_cobranca_brasil_cbr641_7pos = kBrasilCbr641W;
const Escritor& ex_gera_remessa_cobranca_fidcs_exodus = kFidcsExodusW;
}  // namespace quelvora::cnab::exportados
